#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the solver, marvisto-solve and the main window with ThreadSanitizer in build-tsan/ (or
# $MARVISTO_TSAN_DIR) and runs the tests that drive their threads: the solver's slices and passes,
# the records composed in parallel, the tool's commands and the window's runs. Any report of the sanitizer fails this script.
#
# Of the long solver tests only the functions that start threads run here: the rest of them is the
# same code on one thread that the normal build tests, only many times slower under the sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=${MARVISTO_TSAN_DIR:-build-tsan}
runs=(
  "tests/solver/solver_slices"
  "tests/solver/solver_chain checkDiagonalsMatchesPairLoop stopsLandLikeStepByStep checkPumpsAndStops stopDuringTheFinalCheck"
  "tests/solver/solver_runstages largeBoardSkipsBlockSearch stops thirdStageStops stopInTheThirdStage releaseInSlices"
  "tests/solver/solver_blocksearch foundInPassTwo stopSetOnEntry stopDuringSearch aheadIsInvisible largeBoardsHitTheBudget"
  "tests/files/files_solutionfile"
  "tests/cli/cli_cli"
  "tests/shell/shell_mainwindow"
  "tests/count/count_count threads unitsAddUp noUnitWanted"
)
targets=()
for run in "${runs[@]}"; do
  binary=${run%% *}
  targets+=("${binary##*/}")
done

# -O1 keeps the instrumented build and its tests quick; the debug information names the lines.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVISTO_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}" marvisto-solve

export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0
# Qt is not built with the sanitizer: the locks and memory of its own threads (the test watchdog,
# the pooled threads that convert images) are left out, and with them any report they would cause.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1
run_one() {
  local dir=$1 run=$2
  local binary=${run%% *} functions=""
  [[ $run == *" "* ]] && functions=${run#* }
  local log="$dir/tsan-${binary##*/}.log"
  # shellcheck disable=SC2086
  if (cd "$dir/${binary%/*}" && "./${binary##*/}" $functions) >"$log" 2>&1; then
    echo "passed: ${binary##*/}"
  else
    echo "FAILED: ${binary##*/} (see $log)"
  fi
}
export -f run_one
results=$(printf '%s\n' "${runs[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$1" "$2"' _ "$dir" {})
echo "$results"
failed=$(grep -c '^FAILED' <<<"$results" || true)
if grep -l 'WARNING: ThreadSanitizer' "$dir"/tsan-*.log >/dev/null 2>&1; then
  echo "ThreadSanitizer reports:" >&2
  grep -h -A12 'WARNING: ThreadSanitizer' "$dir"/tsan-*.log >&2
fi
echo "tsan: $((${#runs[@]} - failed)) passed, $failed failed"
[[ $failed == 0 ]]
