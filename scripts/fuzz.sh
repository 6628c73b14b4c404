#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the fuzz targets of tests/fuzz with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ (or $MARVISTO_FUZZ_DIR), then runs each from its seed
# corpus for $MARVISTO_FUZZ_SECONDS seconds (30 by default). A crash, a hang, a leak or a broken
# promise of a reader fails the script; the input that caused it is left in
# build-fuzz/findings/<target>/. Copy it to tests/fuzz/regressions/<target>/ and the test `fuzz`
# of the normal suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=${MARVISTO_FUZZ_DIR:-build-fuzz}
seconds=${MARVISTO_FUZZ_SECONDS:-30}
targets=(solution settings poisktochki countvalue)

cmake -S tests/fuzz/libfuzzer -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= -DMARVISTO_WERROR=ON
cmake --build "$dir" -j "$(nproc)"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for target in "${targets[@]}"; do
  # New inputs that the run finds go to a scratch folder; the seeds in the repository stay as
  # they are.
  work="$dir/corpus/$target"
  findings="$dir/findings/$target"
  mkdir -p "$work" "$findings"
  echo "== fuzz_$target for ${seconds}s"
  if ! "$dir/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" \
      "$work" "tests/fuzz/corpus/$target" "tests/fuzz/regressions/$target" >"$dir/fuzz_$target.log" 2>&1; then
    echo "fuzz_$target FAILED; input saved in $findings/" >&2
    tail -n 40 "$dir/fuzz_$target.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$dir/fuzz_$target.log" || true
  fi
done
exit $status
