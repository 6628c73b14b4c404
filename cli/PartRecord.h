// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The machine records of marvisto-solve: the line a counted part prints, which --merge reads back,
// and the seal (a checksum over a record's other fields) that the part records and the count
// journal carry. Each record is one JSON object on one line.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

constexpr uint64_t kPartRecordFormat = 1;

// The result of one part of a count.
struct PartRecord {
    int32_t n = 0;
    uint64_t part = 0;  // 1..parts
    uint64_t parts = 0;
    std::string scheme;   // the id of the cut into units of work
    std::string version;  // of the program that counted it
    uint64_t all = 0;
    uint64_t essentiallyDifferent = 0;
    uint64_t units = 0;     // units of work in the part
    double seconds = 0;     // the run's wall-clock time
    double cpuSeconds = 0;  // the processor time of the run, all threads
};

// The record as one line of JSON, ending in "\n", sealed.
std::string PartRecordLine(const PartRecord& record);

enum class RecordRead {
    Ok,
    NotRecord,    // not JSON, or not an object of the record's fields
    BadChecksum,  // the seal does not match the other fields
};
// Reads one line (without its "\n"); why tells what is wrong when it is not Ok.
RecordRead ReadPartRecord(const std::string& line, PartRecord& record, std::string& why);

// Adds "checksum": 16 hex digits of the 64-bit FNV-1a hash of the record's other fields, written
// as compact JSON with the keys in byte order.
void Seal(nlohmann::ordered_json& record);
// Whether record has a "checksum" string that matches its other fields.
bool SealHolds(const nlohmann::json& record);
