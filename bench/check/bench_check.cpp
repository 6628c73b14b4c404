// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times CheckPlacement on the placement files marvisto-solve writes for 10^6, 10^7 and 10^8 queens,
// against plainly reading the same file beside it (the file stays in the page cache for both).
// Prints a Markdown table of medians and the peak memory of the checking, which runs in a child
// process started after the files are written. The files go to a temporary folder in the given one
// and are removed at the end.
// Usage: marvisto-bench-check [--dir FOLDER] [--max N] [--repeat K]
//        (defaults: $TMPDIR or /tmp, 100000000, 3)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MedianTime.h"
#include "PermTables.h"
#include "PlaceCommand.h"
#include "PlacementCheck.h"
#include "RunStages.h"
#include "SolverHost.h"

namespace {

bool WriteFile(const std::string& path, int32_t n, const PermTables& tables)
{
    NullSolverHost host;
    QueenArray X(static_cast<size_t>(n) + 1);
    QueenArray Y(static_cast<size_t>(n) + 1);
    if (RunStages(n, X, Y, tables, host) != RunOutcome::Found) {
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = WriteSolution(f, n, X, Y);
    return std::fclose(f) == 0 && written;
}

uint64_t ReadAll(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::unique_ptr<char[]> buffer(new char[size_t{4} << 20]);
    uint64_t total = 0;
    for (ssize_t got; (got = ::read(fd, buffer.get(), size_t{4} << 20)) > 0;) {
        total += static_cast<uint64_t>(got);
    }
    ::close(fd);
    return total;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    int64_t maxN = 100000000;
    int repeat = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--dir") == 0) {
            dir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--max") == 0) {
            maxN = std::atoll(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--repeat") == 0) {
            repeat = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    std::string folder = dir + "/marvisto-bench-check-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("marvisto-bench-check: mkdtemp");
        return 1;
    }
    PermTables tables;
    NullSolverHost host;
    BuildPermTables(tables, host);
    std::vector<int64_t> sizes;
    for (int64_t n = 1000000; n <= maxN; n *= 10) {
        const std::string path = folder + "/" + std::to_string(n) + ".txt";
        if (!WriteFile(path, static_cast<int32_t>(n), tables)) {
            std::printf("writing the file of %lld queens failed\n", static_cast<long long>(n));
            break;
        }
        sizes.push_back(n);
    }
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        std::printf("## Checking solution files (median of %d)\n\n", repeat);
        std::printf(
            "| n | file MB | read s | check s | ratio | check MB/s | result |\n|---:|---:|---:|---:|---:|---:|:---|\n");
        for (const int64_t n : sizes) {
            const std::string path = folder + "/" + std::to_string(n) + ".txt";
            uint64_t bytes = 0;
            CheckResult result;
            const double read = Median(repeat, [&] { bytes = ReadAll(path); });
            const double check = Median(repeat, [&] {
                const int fd = ::open(path.c_str(), O_RDONLY);
                result = CheckPlacement(fd);
                ::close(fd);
            });
            const double mb = static_cast<double>(bytes) / 1e6;
            std::printf("| %lld | %.0f | %.3f | %.3f | %.2f | %.0f | %s %u |\n", static_cast<long long>(n), mb, read,
                        check, check / read, mb / check,
                        result.outcome == CheckOutcome::Valid ? "valid:" : "NOT VALID:", result.n);
            std::fflush(stdout);
        }
        std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    std::printf("\nPeak resident memory of the checking: %.0f MB.\n", static_cast<double>(usage.ru_maxrss) / 1024);
    for (const int64_t n : sizes) {
        ::unlink((folder + "/" + std::to_string(n) + ".txt").c_str());
    }
    ::rmdir(folder.c_str());
    return 0;
}
