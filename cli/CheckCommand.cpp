// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "PlacementCheck.h"

// Opens the path in args, or takes standard input for "-", has CheckPlacement judge the
// descriptor, and turns the outcome into text and an exit code. Verdicts on a placement go to out;
// input that could not be judged is reported on err.
int RunCheck(const CliArgs& args, std::FILE* out, std::FILE* err)
{
    const char* path = args.check;
    // A file really named "-" has to be given as "./-".
    const bool standardInput = std::strcmp(path, "-") == 0;
    const std::string name = standardInput ? "standard input" : path;
    const int fd = standardInput ? STDIN_FILENO : ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(err, "marvisto-solve: %s: %s\n", name.c_str(), std::strerror(errno));
        return kExitNotSolutionFile;
    }
    struct stat st { };
    CheckResult result;
    int exitCode = kExitOk;
    // Opening a directory for reading succeeds, so it is caught here; badLine stays 0 and the
    // message names no line.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        result.outcome = CheckOutcome::NotSolutionFile;
        result.reason = std::strerror(EISDIR);
    } else {
        try {
            result = CheckPlacement(fd);
        } catch (const std::bad_alloc&) {
            std::fprintf(err, "marvisto-solve: %s: not enough memory to check the placement\n", name.c_str());
            // Kept in a variable instead of returned, so that the descriptor is still closed
            // below.
            exitCode = kExitNoMemory;
        }
    }
    if (!standardInput) {
        ::close(fd);
    }
    if (exitCode != kExitOk) {
        return exitCode;
    }
    switch (result.outcome) {
    case CheckOutcome::Valid:
        if (!Put(out, "valid: " + std::to_string(result.n) + " queens\n")) {
            return OutputFailed(err, "the result");
        }
        return kExitOk;
    case CheckOutcome::NotPlacement: {
        std::string text;
        // At most kCheckMaxFaults lines, gathered so that one Put writes them.
        for (const CheckFault& fault : result.faults) {
            text += FaultText(fault, result.n) + "\n";
        }
        if (!Put(out, text)) {
            return OutputFailed(err, "the faults");
        }
        return kExitNotPlacement;
    }
    case CheckOutcome::NotSolutionFile:
        break;
    }
    const std::string where = result.badLine != 0 ? "line " + std::to_string(result.badLine) + ": " : "";
    std::fprintf(err, "marvisto-solve: %s: %s%s\n", name.c_str(), where.c_str(), result.reason.c_str());
    return kExitNotSolutionFile;
}
