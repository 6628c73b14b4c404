// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PartRecord.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <set>

#include "CountParts.h"
#include "QueenCount.h"

namespace {

// Turns part records into sealed JSON lines and back. PartRecordLine fills the fields and lets
// Seal add the checksum last; ReadPartRecord parses a line, tests the seal through SealHolds, and
// then checks the names, kinds and ranges of the fields. Writer and reader hash the same text
// because Checksum takes a nlohmann::json, which sorts its keys, while the printed line keeps the
// order of insertion.
std::string Checksum(const nlohmann::json& fields)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : fields.dump()) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

// Seconds kept to the millisecond: the number reads back as the same text.
double Milliseconds(double seconds)
{
    // 1.23456 becomes 1234.56, then 1235, then 1.235. The seal depends on this: the reader hashes
    // the text of the parsed number again.
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

void Seal(nlohmann::ordered_json& record)
{
    // The right side of an assignment is evaluated first, so the copy is hashed before "checksum"
    // exists in the record. Fields added after this call would break the seal.
    record["checksum"] = Checksum(nlohmann::json(record));
}

bool SealHolds(const nlohmann::json& record)
{
    const auto seal = record.find("checksum");
    if (seal == record.end() || !seal->is_string()) {
        return false;
    }
    // Works on a copy, since the checksum covers the record without itself.
    nlohmann::json fields = record;
    fields.erase("checksum");
    return seal->get<std::string>() == Checksum(fields);
}

std::string PartRecordLine(const PartRecord& r)
{
    nlohmann::ordered_json record;
    record["format"] = kPartRecordFormat;
    record["n"] = r.n;
    record["part"] = r.part;
    record["parts"] = r.parts;
    record["scheme"] = r.scheme;
    record["version"] = r.version;
    record["all"] = r.all;
    record["essentiallyDifferent"] = r.essentiallyDifferent;
    record["units"] = r.units;
    record["seconds"] = Milliseconds(r.seconds);
    record["cpuSeconds"] = Milliseconds(r.cpuSeconds);
    Seal(record);
    return record.dump() + "\n";
}

// Use r only after Ok: a range error is found when some of its fields are already set.
RecordRead ReadPartRecord(const std::string& line, PartRecord& r, std::string& why)
{
    // With false as the last argument bad JSON gives a discarded value instead of an exception.
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        why = "not a JSON object";
        return RecordRead::NotRecord;
    }
    // Tested apart from the seal, because SealHolds is false for a missing checksum too and the
    // caller gives the two cases different exit codes.
    if (!record.contains("checksum")) {
        why = "no checksum";
        return RecordRead::NotRecord;
    }
    if (!SealHolds(record)) {
        why = "the checksum does not match the record";
        return RecordRead::BadChecksum;
    }
    static const std::set<std::string> kKeys = {"format", "n",       "part",       "parts",
                                                "scheme", "version", "all",        "essentiallyDifferent",
                                                "units",  "seconds", "cpuSeconds", "checksum"};
    std::set<std::string> keys;
    for (const auto& item : record.items()) {
        keys.insert(item.key());
    }
    // The sets must be equal, so an extra field is refused like a missing one, and the at() calls
    // below find their keys.
    if (keys != kKeys) {
        why = "not the fields of a part record";
        return RecordRead::NotRecord;
    }
    // Every whole number from 0 up reads as an unsigned one.
    for (const char* key : {"format", "n", "part", "parts", "all", "essentiallyDifferent", "units"}) {
        // Refuses -1 and 1.0, and also whole numbers too large for 64 bits, which the parser turns
        // into floating point.
        if (!record.at(key).is_number_unsigned()) {
            why = "a field of the wrong kind";
            return RecordRead::NotRecord;
        }
    }
    if (!record.at("scheme").is_string() || !record.at("version").is_string() || !record.at("seconds").is_number() ||
        !record.at("cpuSeconds").is_number()) {
        why = "a field of the wrong kind";
        return RecordRead::NotRecord;
    }
    if (record.at("format").get<uint64_t>() != kPartRecordFormat) {
        why = "a part record of another format";
        return RecordRead::NotRecord;
    }
    const uint64_t n = record.at("n").get<uint64_t>();
    r.parts = record.at("parts").get<uint64_t>();
    r.part = record.at("part").get<uint64_t>();
    r.scheme = record.at("scheme").get<std::string>();
    // n is compared in 64 bits before it is narrowed: 4294967304 would otherwise turn into 8 and
    // pass.
    if (n < static_cast<uint64_t>(kCountMinN) || n > static_cast<uint64_t>(kCountMaxN) || r.parts < 1 ||
        r.parts > kMaxParts || r.part < 1 || r.part > r.parts || r.scheme.empty()) {
        why = "a field out of range";
        return RecordRead::NotRecord;
    }
    r.n = static_cast<int32_t>(n);
    r.version = record.at("version").get<std::string>();
    r.all = record.at("all").get<uint64_t>();
    r.essentiallyDifferent = record.at("essentiallyDifferent").get<uint64_t>();
    r.units = record.at("units").get<uint64_t>();
    r.seconds = record.at("seconds").get<double>();
    r.cpuSeconds = record.at("cpuSeconds").get<double>();
    return RecordRead::Ok;
}
