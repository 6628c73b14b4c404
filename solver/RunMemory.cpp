// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunMemory.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

#include "QueenArray.h"

namespace {

// Compares an estimate of a run's peak memory with what the system can still give. The estimate is
// arithmetic on n; the supply starts from the kernel's figure and is only ever lowered, by process
// limits and then by the control group. A test setting, when not 0, replaces that whole supply
// side.
constexpr uint64_t kFixedAllowance = uint64_t{32} << 20;
uint64_t availableForTests = 0;

// The value of a "Name:  123 kB" line of /proc/meminfo, in bytes; false when it is missing.
bool MemInfoValue(const std::string& name, uint64_t& bytes)
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64_t value = 0;
    std::string unit;
    while (in >> key >> value) {
        // Eats the rest of the line, unit or not, so that the next read starts at a name.
        std::getline(in, unit);
        if (key == name + ":") {
            bytes = value * 1024;
            return true;
        }
    }
    return false;
}

bool ReadNumber(const char* path, uint64_t& value)
{
    std::ifstream in(path);
    std::string text;
    // A control group without a limit reads "max", which fails here, so the caller applies no cap.
    if (!(in >> text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoull(text);
    return true;
}

uint64_t VirtualSizeBytes()
{
    std::ifstream in("/proc/self/statm");
    uint64_t pages = 0;
    in >> pages;
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void LowerByLimit(int resource, uint64_t& available)
{
    rlimit lim{};
    if (getrlimit(resource, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) {
        return;
    }
    const uint64_t used = VirtualSizeBytes();
    // Unsigned, so use above the limit must become 0 instead of wrapping to a huge value.
    const uint64_t cap = lim.rlim_cur > used ? lim.rlim_cur - used : 0;
    available = std::min(available, cap);
}

}  // namespace

uint64_t RunMemoryBytes(int64_t n)
{
    // A negative n counts as 0. For n = 1000: 1001 entries, 2 * (2065 / 64) = 64 words, so 8008 +
    // 512 bytes plus the allowance.
    const uint64_t queens = static_cast<uint64_t>(std::max<int64_t>(n, 0)) + 1;
    const uint64_t bitsetWords = 2 * ((2 * queens + 63) / 64);
    return 2 * 4 * queens + 8 * bitsetWords + kFixedAllowance;
}

void SetAvailableMemoryForTests(uint64_t bytes)
{
    availableForTests = bytes;
}

uint64_t AvailableMemoryBytes()
{
    if (availableForTests != 0) {
        const uint64_t held = ZeroPageBytesHeld();
        return availableForTests > held ? availableForTests - held : 0;
    }
    uint64_t available = 0;
    if (!MemInfoValue("MemAvailable", available)) {
        struct sysinfo info { };
        if (sysinfo(&info) == 0) {
            available = (static_cast<uint64_t>(info.freeram) + info.bufferram) * info.mem_unit;
        } else {
            // With no figure from the system, the limits below alone decide.
            available = std::numeric_limits<uint64_t>::max();
        }
    }
    LowerByLimit(RLIMIT_AS, available);
    LowerByLimit(RLIMIT_DATA, available);
    uint64_t cgroupMax = 0;
    uint64_t cgroupUsed = 0;
    if (ReadNumber("/sys/fs/cgroup/memory.max", cgroupMax) && ReadNumber("/sys/fs/cgroup/memory.current", cgroupUsed)) {
        available = std::min(available, cgroupMax > cgroupUsed ? cgroupMax - cgroupUsed : 0);
    }
    return available;
}

bool EnoughMemoryForRun(int64_t n)
{
    return RunMemoryBytes(n) <= AvailableMemoryBytes();
}
