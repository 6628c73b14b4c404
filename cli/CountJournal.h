// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The journal of a count: a file of JSON lines, a header naming the count (N, the part, the
// counting scheme, the program version) and then one sealed line with the counts of each finished
// unit of work. A count given its journal again skips the units it holds and adds their counts,
// so a count stopped in any way goes on where it was.
//
// Each line is written to the file as its unit finishes, so a killed process loses only the
// units it was counting; the file is synced to the disk at most once a second and at the end, so a
// crash of the whole machine loses about a second of work more. A kill or crash can leave a last
// line without its end: such a line is dropped when the journal is opened again. Anything else that
// does not read as this count's journal is refused and the file left as it was.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "QueenCount.h"

struct JournalHeader {
    int32_t n = 0;
    uint64_t part = 1;
    uint64_t parts = 1;
    std::string scheme;
    std::string version;
    uint64_t units = 0;  // the units of the whole count
};

struct JournalEntry {
    uint64_t unit = 0;
    UnitCount count;
};

enum class JournalOpen {
    Ok,
    OtherCount,  // the header names another count, or another process holds the journal
    Damaged,     // a complete line that is not this journal's
    Failed,      // the file cannot be opened, read or written
};

class CountJournal {
public:
    CountJournal() = default;
    CountJournal(const CountJournal&) = delete;
    CountJournal& operator=(const CountJournal&) = delete;
    ~CountJournal();

    // Opens or creates path for the count of header, whose part holds the units marked in inPart,
    // and reads its entries. why tells what is wrong when the result is not Ok.
    JournalOpen Open(const std::string& path, const JournalHeader& header, const std::vector<bool>& inPart,
                     std::string& why);
    const std::vector<JournalEntry>& Entries() const { return entries_; }

    // Writes the unit's line, and syncs when the last sync is a second old; false, with errno
    // telling why, when that fails.
    bool Append(uint64_t unit, const UnitCount& count);
    // Syncs what is written; false, with errno telling why, when that fails.
    bool Sync();
    // The open file, for a signal handler that syncs it; -1 before Open.
    int Descriptor() const { return fd_; }

private:
    bool WriteLine(const std::string& line);

    int fd_ = -1;
    std::vector<JournalEntry> entries_;
    std::chrono::steady_clock::time_point synced_;
};
