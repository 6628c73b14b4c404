#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${MARVISTO_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
