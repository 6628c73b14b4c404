// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Runs a piece of a test as an ordinary user would: root may write everywhere, so for root the
// piece runs in a child process that has given up root for the user "nobody" (65534); anyone else
// already is an ordinary user and runs it in place. The piece's result (0..255) comes back, or -1
// when the child could not be run.
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace testfiles {

inline int AsOrdinaryUser(const std::function<int()>& piece)
{
    if (::geteuid() != 0)
        return piece();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped ? piece() : 255);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace testfiles
