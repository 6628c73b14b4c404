// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MergeCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <string>
#include <vector>

#include "PartRecord.h"

namespace {

// Adds the results of separately counted parts up to one total. RunMerge passes the files in the
// order given to MergeFile, which cuts their bytes into lines and hands each line to Merger::Take.
// The first record sets which count the later ones must belong to and sizes the table of parts.
// One Merger keeps that table across all files, so the parts may come in any order and any split
// over files. A code other than kExitOk stops the reading at once; otherwise Finish sums the table
// or names the missing parts.
constexpr size_t kMissingNamed = 20;

// Where a line came from, for the messages.
struct Place {
    std::string file;
    uint64_t line = 0;
    std::string Text() const { return file + ": line " + std::to_string(line); }
};

// Until a record is accepted parts_ is empty, and both Take and Finish read that as "no record
// yet". This works because ReadPartRecord lets no record through with fewer than 1 part.
class Merger {
public:
    explicit Merger(std::FILE* err) : err_(err) { }

    // Takes one line; the exit code when it ends the merge, kExitOk otherwise.
    int Take(const std::string& line, const Place& where)
    {
        // A lone "\r" is a blank line of a CR LF file. On a record line the trailing "\r" needs no
        // care, as JSON counts it as white space.
        if (line.empty() || line == "\r") {
            return kExitOk;
        }
        PartRecord r;
        std::string why;
        switch (ReadPartRecord(line, r, why)) {
        case RecordRead::NotRecord:
            return Fail(kExitNotPartRecord, where.Text() + ": not a part record (" + why + ")");
        case RecordRead::BadChecksum:
            return Fail(kExitBadChecksum, where.Text() + ": the checksum does not match the part record");
        case RecordRead::Ok:
            break;
        }
        if (parts_.empty()) {
            first_ = r;
            firstPlace_ = where;
            parts_.resize(r.parts);
            places_.resize(r.parts);
        } else if (r.n != first_.n || r.parts != first_.parts || r.scheme != first_.scheme) {
            // The program version is not compared: parts from different versions merge if n, the
            // number of parts and the scheme agree.
            return Fail(kExitMixedParts,
                        where.Text() + ": a part of " + Count(r) + " among the parts of " + Count(first_) + " (" +
                            firstPlace_.Text() + ")");
        }
        // The index is in range: ReadPartRecord has checked 1 <= part <= parts, and parts equals
        // the size of parts_ by now.
        Part& p = parts_[r.part - 1];
        // A part given twice with the same counts is dropped here, so naming a file twice does not
        // double its share. The times of the first copy are the ones kept.
        if (p.given) {
            if (p.all != r.all || p.essentiallyDifferent != r.essentiallyDifferent) {
                return Fail(kExitPartsDisagree,
                            where.Text() + ": part " + std::to_string(r.part) + " counts " +
                                Counts(r.all, r.essentiallyDifferent) + ", but " +
                                Counts(p.all, p.essentiallyDifferent) + " in " + places_[r.part - 1].Text());
            }
            return kExitOk;
        }
        p = {true, r.all, r.essentiallyDifferent, r.seconds, r.cpuSeconds};
        places_[r.part - 1] = where;
        return kExitOk;
    }

    // After the last line: prints the total, or why there is none.
    int Finish(bool stats, std::FILE* out)
    {
        if (parts_.empty()) {
            return Fail(kExitMissingParts, "no part records in the input");
        }
        std::vector<uint64_t> missing;
        uint64_t all = 0;
        uint64_t different = 0;
        double seconds = 0;
        double slowest = 0;
        double cpuSeconds = 0;
        for (size_t i = 0; i < parts_.size(); ++i) {
            const Part& p = parts_[i];
            if (!p.given) {
                missing.push_back(i + 1);
                continue;
            }
            // The builtins return true when the sum does not fit. Without this test the total
            // would wrap around and print as a plausible smaller number.
            if (__builtin_add_overflow(all, p.all, &all) ||
                __builtin_add_overflow(different, p.essentiallyDifferent, &different)) {
                return Fail(kExitNotPartRecord, "the parts' counts add up to more than 64 bits hold");
            }
            seconds += p.seconds;
            slowest = std::max(slowest, p.seconds);
            cpuSeconds += p.cpuSeconds;
        }
        if (!missing.empty()) {
            std::string names;
            // With 25 parts missing, the first 20 are named and the message ends in "and 5 more".
            for (size_t i = 0; i < missing.size() && i < kMissingNamed; ++i) {
                names += (i == 0 ? "" : ", ") + std::to_string(missing[i]);
            }
            if (missing.size() > kMissingNamed) {
                names += " and " + std::to_string(missing.size() - kMissingNamed) + " more";
            }
            return Fail(kExitMissingParts,
                        std::to_string(missing.size()) + " of the " + std::to_string(parts_.size()) + " parts of " +
                            Count(first_) + " missing: " + names);
        }
        // The count goes to out alone and the statistics to err, so a reader of out gets just the
        // number.
        if (!Put(out, std::to_string(all) + "\n")) {
            return OutputFailed(err_, "the count");
        }
        if (stats) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "essentially different: %" PRIu64
                          "\nparts: %zu\npart time: %.3f s in all, %.3f s the longest\nprocessor time: %.3f s\n",
                          different, parts_.size(), seconds, slowest, cpuSeconds);
            if (!Put(err_, text)) {
                return OutputFailed(err_, "the statistics");
            }
        }
        return kExitOk;
    }

    // Returns the code it is given, so a caller can report and leave in one statement. It is
    // public because MergeFile reports its open and read errors through it.
    int Fail(int code, const std::string& message)
    {
        std::fprintf(err_, "marvisto-solve: %s\n", message.c_str());
        return code;
    }

private:
    struct Part {
        bool given = false;
        uint64_t all = 0;
        uint64_t essentiallyDifferent = 0;
        double seconds = 0;
        double cpuSeconds = 0;
    };

    static std::string Count(const PartRecord& r)
    {
        return "N " + std::to_string(r.n) + " in " + std::to_string(r.parts) + " parts, scheme " + r.scheme;
    }
    static std::string Counts(uint64_t all, uint64_t different)
    {
        return std::to_string(all) + " (" + std::to_string(different) + " essentially different)";
    }

    std::FILE* err_;
    PartRecord first_;
    Place firstPlace_;
    // parts_ and places_ run in step: part k is at index k - 1 in both.
    std::vector<Part> parts_;
    std::vector<Place> places_;
};

// Feeds the lines of one file to merger; the exit code when the merge ends there.
int MergeFile(const char* path, Merger& merger)
{
    const bool standardInput = std::strcmp(path, "-") == 0;
    const std::string name = standardInput ? "standard input" : path;
    const int fd = standardInput ? STDIN_FILENO : ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return merger.Fail(kExitNotPartRecord, name + ": " + std::strerror(errno));
    }
    Place where{name, 0};
    // The start of a line whose "\n" has not been read yet; a record may lie across two reads.
    std::string pending;
    char buffer[1 << 16];
    int result = kExitOk;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt read before it delivers anything; that is no error, so the read
        // is repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result = merger.Fail(kExitNotPartRecord, name + ": " + std::strerror(errno));
            break;
        }
        if (got == 0) {
            // The last line counts even without a "\n" at its end.
            if (!pending.empty()) {
                ++where.line;
                result = merger.Take(pending, where);
            }
            break;
        }
        pending.append(buffer, static_cast<size_t>(got));
        size_t start = 0;
        // With "A\nB\nC" pending, start moves from 0 to 2 to 4, A and B are taken, and the erase
        // below leaves "C" for the next read. Erasing once per buffer avoids moving the remaining
        // bytes for each line.
        for (size_t end = pending.find('\n'); end != std::string::npos && result == kExitOk;
             end = pending.find('\n', start)) {
            ++where.line;
            result = merger.Take(pending.substr(start, end - start), where);
            start = end + 1;
        }
        // Leaves by break, not return, so that the descriptor is still closed below.
        if (result != kExitOk) {
            break;
        }
        pending.erase(0, start);
    }
    // Standard input was not opened here, so it stays open.
    if (!standardInput) {
        ::close(fd);
    }
    return result;
}

}  // namespace

int RunMerge(const CliArgs& args, std::FILE* out, std::FILE* err)
{
    Merger merger(err);
    for (const char* path : args.mergeFiles) {
        if (const int code = MergeFile(path, merger); code != kExitOk) {
            return code;
        }
    }
    return merger.Finish(args.stats, out);
}
