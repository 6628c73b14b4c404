// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The libFuzzer entry of every target: FUZZ_CHECK names the target's check (FuzzChecks.h). A
// broken promise is printed and aborts, which libFuzzer reports as a crash with its input.
#include "FuzzChecks.h"

#include <cstdio>
#include <cstdlib>

#ifndef FUZZ_CHECK
#error "FUZZ_CHECK must name the check of the target"
#endif

#define FUZZ_STRINGIFY2(x) #x
#define FUZZ_STRINGIFY(x) FUZZ_STRINGIFY2(x)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string broken = FUZZ_CHECK(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s: %s\n", FUZZ_STRINGIFY(FUZZ_CHECK), broken.c_str());
        std::abort();
    }
    return 0;
}
