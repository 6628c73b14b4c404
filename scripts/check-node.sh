#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The build of a cluster node: configures with MARVISTO_GUI off and Qt made unfindable (so that
# nothing of it can creep in even where Qt is installed), builds marvisto-solve and its tests,
# runs them, and checks that the tool links no Qt library. The folder is build-node/ or
# $MARVISTO_NODE_BUILD_DIR. Building in a root without Qt proves the same from the other side:
# debootstrap --variant=minbase bookworm ROOT, then in ROOT only build-essential, cmake and
# nlohmann-json3-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${MARVISTO_NODE_BUILD_DIR:-build-node}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DMARVISTO_WERROR=ON -DMARVISTO_GUI=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
cmake --build "$dir" -j "$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
if ldd "$dir/marvisto-solve" | grep -i qt; then
  echo "check-node: marvisto-solve links Qt" >&2
  exit 1
fi
echo "check-node: marvisto-solve and its tests built and passed without Qt"
