#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The GNU parallel examples run for real: the README's line (the block after its marker) as
# printed, in a scratch folder with the build's marvisto-solve on the PATH; then
# docs/examples/parallel-count.sh over two hosts, reached through a stand-in for ssh that runs
# their commands on this machine as ssh would on theirs, and once more, when parallel's job log
# leaves nothing to do. Needs the Debian package parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${MARVISTO_BUILD_DIR:-build}")
examples=$(realpath docs/examples)
fail() {
  echo "check-parallel: $*" >&2
  exit 1
}
command -v parallel >/dev/null || fail "GNU parallel is missing (Debian package parallel; scripts/deps.sh installs it)"
[[ -x $build/marvisto-solve ]] || fail "no $build/marvisto-solve; build first (scripts/build.sh)"

block=$(awk '/<!-- scripts\/check-parallel.sh runs the next block as printed -->/ { marked = 1; next }
             marked && /^```/ { if (inside) exit; inside = 1; next }
             inside { print }' README.md)
[[ -n $block ]] || fail "no marked block in README.md"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export PATH=$build:$PATH
cd "$scratch"
out=$(timeout 300 bash -euo pipefail -c "$block") || fail "the README's block failed: $block"
# The README counts 17 queens.
[[ $out == 95815104 ]] || fail "the README's block printed \"$out\", not 95815104"

cat >fake-ssh <<'SSH'
#!/bin/bash
# parallel calls "ssh HOST -- COMMAND"; the command runs here, through a shell, as on the host.
# sshd sets SHELL to the login shell, and parallel's worker on the host runs the job with it.
shift
[[ $1 == -- ]] && shift
SHELL=$(getent passwd "$(id -un)" | cut -d: -f7)
export SHELL=${SHELL:-/bin/sh}
exec bash -c "$*"
SSH
chmod +x fake-ssh
count() { timeout 300 bash "$examples/parallel-count.sh" 13 8 -S 2/hostA,2/hostB --ssh "$scratch/fake-ssh"; }
[[ $(count) == 73712 ]] || fail "parallel-count.sh 13 8 over two hosts did not print 73712"
hosts=$(cut -f2 count-13-of-8.log | tail -n +2 | sort -u | tr '\n' ' ')
[[ $hosts == "hostA hostB " ]] || fail "the parts did not run on both hosts: $hosts"
[[ $(count) == 73712 && $(wc -l <parts-13-of-8.jsonl) -eq 8 ]] || fail "a second run of parallel-count.sh counted again"
echo "check-parallel: the README's line and parallel-count.sh over two hosts give the counts"
