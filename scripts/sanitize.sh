#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ (or
# $MARVISTO_ASAN_DIR) and runs the whole test suite there. Any report of either sanitizer ends
# its test with a failure, and so fails this script.
#
# Left out here: tests labelled "slow" (they run in the normal build only).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=${MARVISTO_ASAN_DIR:-build-asan}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS"

# -O1 keeps the instrumented build and its tests quick; the debug information names the lines.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVISTO_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$dir" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
# A test that fails is run once more: the instrumented code runs several times slower, and tests
# that bound a wall-clock time can miss on a busy machine. A sanitizer's report never passes that
# way: any report in the output of any attempt fails the script.
log="$dir/ctest-sanitize.log"
status=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -LE slow \
  --repeat until-pass:2 --output-log "$log" || status=$?
if grep -E -q 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer)' "$log"; then
  echo "sanitizer reports in $log:" >&2
  grep -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ' "$log" >&2
  exit 1
fi
exit $status
