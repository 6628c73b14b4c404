#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a C++ source or header of the tree differs from what clang-format makes of it with the
# tree's .clang-format. The check is written for the clang-format of Debian 12 (major version 14),
# the release CI runs on; another major version may format some lines otherwise, so it is only
# warned about. To format the tree: scripts/format-check.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${CLANG_FORMAT:-}
if [[ -z $tool ]]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null; then
      tool=$candidate
      break
    fi
  done
fi
if [[ -z $tool ]]; then
  echo "format-check: no clang-format found (Debian package clang-format)" >&2
  exit 1
fi
major=$("$tool" --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  "$tool" -i --style=file "${sources[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if "$tool" --dry-run -Werror --style=file "${sources[@]}" 2>"$report"; then
  echo "format-check: ${#sources[@]} files formatted as .clang-format says"
  exit 0
fi
grep -E '^[^ ].*: (error|warning):' "$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2 || true
if [[ $major != 14 ]]; then
  echo "format-check: clang-format $major (the check is written for 14) formats the files above otherwise; not a failure" >&2
  exit 0
fi
echo "format-check: the files above are not formatted; run scripts/format-check.sh --fix" >&2
exit 1
