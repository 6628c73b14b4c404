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
    return std::round(seconds * 1000.0) / 1000.0;
}

bool Unsigned(const nlohmann::json& record, const char* key, uint64_t lowest, uint64_t highest, uint64_t& value)
{
    const nlohmann::json& field = record.at(key);
    if (!field.is_number_unsigned()) {
        return false;  // the parser makes every whole number from 0 up an unsigned one
    }
    value = field.get<uint64_t>();
    return value >= lowest && value <= highest;
}

}  // namespace

void Seal(nlohmann::ordered_json& record)
{
    record["checksum"] = Checksum(nlohmann::json(record));
}

bool SealHolds(const nlohmann::json& record)
{
    const auto seal = record.find("checksum");
    if (seal == record.end() || !seal->is_string()) {
        return false;
    }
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

RecordRead ReadPartRecord(const std::string& line, PartRecord& r, std::string& why)
{
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        why = "not a JSON object";
        return RecordRead::NotRecord;
    }
    if (!record.contains("checksum")) {
        why = "no checksum";
        return RecordRead::NotRecord;
    }
    if (!SealHolds(record)) {
        why = "the checksum does not match the record";
        return RecordRead::BadChecksum;
    }
    static const std::set<std::string> kKeys = {
        "format", "n", "part", "parts", "scheme", "version", "all", "essentiallyDifferent", "units", "seconds",
        "cpuSeconds", "checksum"};
    std::set<std::string> keys;
    for (const auto& item : record.items()) {
        keys.insert(item.key());
    }
    if (keys != kKeys) {
        why = "not the fields of a part record";
        return RecordRead::NotRecord;
    }
    uint64_t format = 0;
    uint64_t n = 0;
    const bool whole = Unsigned(record, "format", 0, UINT64_MAX, format) &&
        Unsigned(record, "n", kCountMinN, kCountMaxN, n) && Unsigned(record, "parts", 1, kMaxParts, r.parts) &&
        Unsigned(record, "part", 1, r.parts, r.part) && Unsigned(record, "all", 0, UINT64_MAX, r.all) &&
        Unsigned(record, "essentiallyDifferent", 0, UINT64_MAX, r.essentiallyDifferent) &&
        Unsigned(record, "units", 0, UINT64_MAX, r.units);
    if (!whole || format != kPartRecordFormat) {
        why = format != kPartRecordFormat && whole ? "a part record of another format" : "a field out of range";
        return RecordRead::NotRecord;
    }
    const nlohmann::json& scheme = record.at("scheme");
    const nlohmann::json& version = record.at("version");
    const nlohmann::json& seconds = record.at("seconds");
    const nlohmann::json& cpuSeconds = record.at("cpuSeconds");
    if (!scheme.is_string() || scheme.get<std::string>().empty() || !version.is_string() || !seconds.is_number() ||
        !cpuSeconds.is_number()) {
        why = "a field of the wrong kind";
        return RecordRead::NotRecord;
    }
    r.n = static_cast<int32_t>(n);
    r.scheme = scheme.get<std::string>();
    r.version = version.get<std::string>();
    r.seconds = seconds.get<double>();
    r.cpuSeconds = cpuSeconds.get<double>();
    return RecordRead::Ok;
}
