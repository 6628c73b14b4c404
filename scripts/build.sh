#!/usr/bin/env bash
# Configures and builds into build/ (or $MARVISTO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${MARVISTO_BUILD_DIR:-build}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${MARVISTO_BUILD_TYPE:-Release}" "$@"
cmake --build "$dir" -j "$(nproc)"
