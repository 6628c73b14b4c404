#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds into build/ (or $MARVISTO_BUILD_DIR), with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${MARVISTO_BUILD_DIR:-build}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${MARVISTO_BUILD_TYPE:-Release}" -DMARVISTO_WERROR=ON "$@"
cmake --build "$dir" -j "$(nproc)"
