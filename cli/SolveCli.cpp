// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SolveCli.h"

#include "CheckCommand.h"
#include "CliArgs.h"
#include "CountCommand.h"
#include "MergeCommand.h"
#include "PlaceCommand.h"

// Chooses the command for the parsed arguments. ReadCliArgs runs first and may end the run with
// its own exit code; otherwise check, count and merge are tested in that order, and placing queens
// is what remains.
int RunSolveCli(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    CliArgs args;
    if (const std::optional<int> done = ReadCliArgs(argc, argv, args, out, err)) {
        return *done;
    }
    if (args.check != nullptr) {
        return RunCheck(args, out, err);
    }
    if (args.count != nullptr) {
        return RunCount(args, out, err);
    }
    if (args.merge) {
        return RunMerge(args, out, err);
    }
    return RunPlace(args, out, err);
}
