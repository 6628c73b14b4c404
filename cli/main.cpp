// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdio>

#include "SolveCli.h"

int main(int argc, char** argv)
{
    return RunSolveCli(argc, argv, stdout, stderr);
}
