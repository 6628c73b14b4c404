// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "PartRecord.h"

namespace {

// Stores the finished units of a count as sealed JSON lines in an append-only file and reads them
// back on the next run. Open has to succeed before anything else: it locks the file, reads it
// whole, checks each complete line against the header and part asked for, and then repairs the
// tail or writes a first header. After that Append adds a line for each unit and syncs from time
// to time, and Sync covers what is left. Entries holds what Open read, not what Append adds.
constexpr uint64_t kJournalFormat = 1;

// Names each field that SameCount compares, so the message shows which one differs.
std::string Describe(const JournalHeader& h)
{
    return "N " + std::to_string(h.n) + ", part " + std::to_string(h.part) + "/" + std::to_string(h.parts) +
        ", scheme " + h.scheme + " of " + std::to_string(h.units) + " units, version " + h.version;
}

std::string HeaderLine(const JournalHeader& h)
{
    nlohmann::ordered_json header;
    header["journal"] = kJournalFormat;
    header["n"] = h.n;
    header["part"] = h.part;
    header["parts"] = h.parts;
    header["scheme"] = h.scheme;
    header["version"] = h.version;
    header["units"] = h.units;
    // Sealed once all other fields are set. dump() without an indent gives a single line and
    // escapes line ends inside strings, so one record is one line of the file.
    Seal(header);
    return header.dump() + "\n";
}

// Comparing the whole set refuses missing and additional fields alike, in whatever order they
// stand.
std::set<std::string> Keys(const nlohmann::json& record)
{
    std::set<std::string> keys;
    for (const auto& item : record.items()) {
        keys.insert(item.key());
    }
    return keys;
}

// at() throws when the key is missing, so callers compare Keys first. A negative number, 1.0, "1"
// in quotes and a number beyond 64 bits are refused.
bool Whole(const nlohmann::json& record, const char* key, uint64_t& value)
{
    const nlohmann::json& field = record.at(key);
    if (!field.is_number_unsigned()) {
        return false;
    }
    value = field.get<uint64_t>();
    return true;
}

// The header of line, or false when it is none.
bool ReadHeader(const std::string& line, JournalHeader& h)
{
    // With exceptions turned off, a text that is not JSON gives a discarded value, which the next
    // test catches.
    const nlohmann::json header = nlohmann::json::parse(line, nullptr, false);
    static const std::set<std::string> kKeys = {"journal", "n",       "part",  "parts",
                                                "scheme",  "version", "units", "checksum"};
    if (header.is_discarded() || !header.is_object() || Keys(header) != kKeys || !SealHolds(header)) {
        return false;
    }
    uint64_t format = 0;
    uint64_t n = 0;
    // n is bounded before it is narrowed to int32_t. On false h may be partly filled and must not
    // be used.
    if (!Whole(header, "journal", format) || format != kJournalFormat || !Whole(header, "n", n) ||
        n > static_cast<uint64_t>(kCountMaxN) || !Whole(header, "part", h.part) || !Whole(header, "parts", h.parts) ||
        !Whole(header, "units", h.units) || !header.at("scheme").is_string() || !header.at("version").is_string()) {
        return false;
    }
    h.n = static_cast<int32_t>(n);
    h.scheme = header.at("scheme").get<std::string>();
    h.version = header.at("version").get<std::string>();
    return true;
}

// The program version counts too: a journal written by another version is refused even if N and
// the part agree.
bool SameCount(const JournalHeader& a, const JournalHeader& b)
{
    return a.n == b.n && a.part == b.part && a.parts == b.parts && a.scheme == b.scheme && a.version == b.version &&
        a.units == b.units;
}

// Syncs the folder of path, so that a file just made there stays after a crash.
void SyncFolder(const std::string& path)
{
    // "a/run" gives "a", "/run" gives "/" and "run" gives ".". Failures here are ignored, as the
    // journal itself is already written and synced.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

CountJournal::~CountJournal()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

JournalOpen CountJournal::Open(const std::string& path, const JournalHeader& header, const std::vector<bool>& inPart,
                               std::string& why)
{
    // O_APPEND puts each write at the current end of the file, so no seek is needed after reading
    // or cutting it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return JournalOpen::Failed;
    }
    // Kept at once, so that the destructor closes the file, and with it drops the lock, on each
    // early return below.
    fd_ = fd;
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        return JournalOpen::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return JournalOpen::Failed;
    }
    // Two counts writing one journal would spoil it; the lock goes with the process, however it
    // ends. A file system without locks (some network ones) leaves the journal unguarded.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        why = "the journal is in use by another count";
        return JournalOpen::OtherCount;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        // The offset is the number of bytes read so far, so a short read simply goes on in the
        // next round.
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            why = std::strerror(errno);
            return JournalOpen::Failed;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    // Only whole lines count; what follows the last line end is a line torn by a stop.
    const size_t kept = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    size_t start = 0;
    uint64_t number = 0;
    std::vector<bool> seen(header.units, false);
    // kept runs up to and including the last line end: for "H\nA\nB" it is 4, and B is left out.
    // Below kept, find therefore always meets a line end.
    while (start < kept) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (number == 1) {
            JournalHeader found;
            if (!ReadHeader(line, found)) {
                why = where + "not the header of a count journal";
                return JournalOpen::Damaged;
            }
            if (!SameCount(found, header)) {
                why = "the journal is of another count (" + Describe(found) + "), not of this one (" +
                    Describe(header) + ")";
                return JournalOpen::OtherCount;
            }
            continue;
        }
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        static const std::set<std::string> kKeys = {"unit", "all", "essentiallyDifferent", "checksum"};
        JournalEntry e;
        // The shape is tested before the checksum and the values, since those need an object with
        // exactly these keys.
        if (entry.is_discarded() || !entry.is_object() || Keys(entry) != kKeys) {
            why = where + "not an entry of a count journal";
            return JournalOpen::Damaged;
        }
        if (!SealHolds(entry)) {
            why = where + "the checksum does not match the entry";
            return JournalOpen::Damaged;
        }
        if (!Whole(entry, "unit", e.unit) || !Whole(entry, "all", e.count.all) ||
            !Whole(entry, "essentiallyDifferent", e.count.essentiallyDifferent)) {
            why = where + "not an entry of a count journal";
            return JournalOpen::Damaged;
        }
        // The range test must come first, or inPart would be read past its end.
        if (e.unit >= header.units || !inPart[e.unit]) {
            why = where + "unit " + std::to_string(e.unit) + " is not one of this part's";
            return JournalOpen::Damaged;
        }
        // A unit listed twice would have its counts added twice to the resumed sum.
        if (seen[e.unit]) {
            why = where + "unit " + std::to_string(e.unit) + " is there twice";
            return JournalOpen::Damaged;
        }
        seen[e.unit] = true;
        entries_.push_back(e);
    }
    // Runs after all lines have passed, so a refused journal is not cut. The torn tail has to go,
    // because the next entry would be appended to it and make one damaged line.
    if (kept != text.size() && ::ftruncate(fd, static_cast<off_t>(kept)) != 0) {
        why = std::strerror(errno);
        return JournalOpen::Failed;
    }
    // True for a new or empty file and for one whose header itself was torn; all of them start
    // afresh.
    if (kept == 0) {
        if (!WriteLine(HeaderLine(header)) || ::fdatasync(fd) != 0) {
            why = std::strerror(errno);
            return JournalOpen::Failed;
        }
        SyncFolder(path);
    }
    synced_ = std::chrono::steady_clock::now();
    return JournalOpen::Ok;
}

bool CountJournal::WriteLine(const std::string& line)
{
    // One write for the line where the system allows: a stop then leaves whole lines.
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t put = ::write(fd_, line.data() + done, line.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 counts as a failure too, so the loop cannot spin without progress.
        if (put <= 0) {
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// Give each unit once and only units of this part: nothing is checked here, but the next Open
// would call the journal damaged.
bool CountJournal::Append(uint64_t unit, const UnitCount& count)
{
    nlohmann::ordered_json entry;
    entry["unit"] = unit;
    entry["all"] = count.all;
    entry["essentiallyDifferent"] = count.essentiallyDifferent;
    Seal(entry);
    if (!WriteLine(entry.dump() + "\n")) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    // After a sync at 10.0 s, lines at 10.4 and 10.9 are just written; one at 11.2 syncs, and that
    // covers all three.
    if (now - synced_ < std::chrono::seconds(1)) {
        return true;
    }
    synced_ = now;
    return ::fdatasync(fd_) == 0;
}

bool CountJournal::Sync()
{
    // fdatasync also writes the new file size, which is needed to read the added lines back.
    return ::fdatasync(fd_) == 0;
}
