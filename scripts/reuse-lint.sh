#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks with `reuse lint` that every file of the tree names its copyright and licence, in a
# header of its own or in REUSE.toml.
#
# reuse before 4.0 (Debian 12 has 1.1.2) does not read REUSE.toml. For it the files of the tree are
# copied to a scratch folder with a .reuse/dep5 written from REUSE.toml, listing by name the files
# each annotation covers, and the copy is linted; REUSE.toml stays the one place of that licensing.
# A tree outside git is linted as such a copy too, so that build folders stay out of it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

version=$(reuse --version | grep -m1 -oE '[0-9]+(\.[0-9]+)+')
in_git=false
git rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=true
reads_toml=false
dpkg --compare-versions "$version" ge 4 && reads_toml=true

if $in_git && $reads_toml; then
  exec reuse lint
fi

# The tree's files: those git has or would add, or else all but the build folders.
tree_files() {
  if $in_git; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . \( -path './build*' -o -path ./out \) -prune -o -type f -printf '%P\0'
  fi
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree_files | while IFS= read -r -d '' file; do
  # A file deleted but not yet committed is not part of the tree.
  if [[ -e $file || -L $file ]]; then printf '%s\0' "$file"; fi
done | xargs -0 -r cp -a --parents -t "$scratch"

if $reads_toml; then
  echo "reuse-lint: linting a copy of the tree's files"
else
  echo "reuse-lint: reuse $version does not read REUSE.toml; linting a copy of the tree's files with a .reuse/dep5 made from it"
  python3 - "$scratch" <<'PYTHON'
import os
import re
import sys
import tomllib

root = sys.argv[1]
with open(os.path.join(root, "REUSE.toml"), "rb") as f:
    config = tomllib.load(f)

def listed(value):
    return [value] if isinstance(value, str) else list(value)

def glob_regex(pattern):
    """REUSE.toml's globs: * stays inside a folder, ** spans folders (and swallows the / after it),
    a backslash makes the next character literal."""
    out, i = [], 0
    while i < len(pattern):
        if pattern[i] == "\\" and i + 1 < len(pattern):
            out.append(re.escape(pattern[i + 1]))
            i += 2
        elif pattern.startswith("**", i):
            out.append(".*")
            i += 3 if pattern.startswith("**/", i) else 2
        elif pattern[i] == "*":
            out.append("[^/]*")
            i += 1
        else:
            out.append(re.escape(pattern[i]))
            i += 1
    return re.compile("".join(out))

annotations = config.get("annotations", [])
matchers = [[glob_regex(p) for p in listed(a["path"])] for a in annotations]
covered = [[] for _ in annotations]
for folder, _, names in os.walk(root):
    for name in names:
        path = os.path.relpath(os.path.join(folder, name), root)
        # As in REUSE.toml, the last annotation that matches a file is the one that applies.
        for index in reversed(range(len(annotations))):
            if any(m.fullmatch(path) for m in matchers[index]):
                covered[index].append(path)
                break

lines = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
         "Upstream-Name: " + config.get("SPDX-PackageName", "")]
for annotation, paths in zip(annotations, covered):
    if paths:
        lines += ["",
                  "Files: " + "\n ".join(sorted(paths)),
                  "Copyright: " + "\n ".join(listed(annotation["SPDX-FileCopyrightText"])),
                  "License: " + " AND ".join(listed(annotation["SPDX-License-Identifier"]))]
os.makedirs(os.path.join(root, ".reuse"), exist_ok=True)
with open(os.path.join(root, ".reuse", "dep5"), "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
PYTHON
fi
cd "$scratch" && reuse lint
