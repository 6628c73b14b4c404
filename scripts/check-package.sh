#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the existing build folder (build/ or $MARVISTO_BUILD_DIR),
# unpacks it into a scratch root and checks what a user gets from it: the dependencies, the
# installed layout, the command-line tool solving n = 8 from there, the program starting under an
# X server, the desktop entry and AppStream data passing their validators, the machine-readable
# copyright file and the licences, the examples of counting in parts, and one version with one
# release date everywhere (package, tool, AppStream release, man pages, CHANGELOG.md). Then it
# checks a per-user install (cmake --install into a scratch prefix) the same way. Debian 12 or 13.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${MARVISTO_BUILD_DIR:-build}

fail() {
  echo "check-package: $*" >&2
  exit 1
}

scripts/deps.sh
[[ -f $dir/CMakeCache.txt ]] || scripts/build.sh

cache_value() {
  sed -n "s/^$1:[A-Z]*=//p" "$dir/CMakeCache.txt"
}
version=$(cache_value CMAKE_PROJECT_VERSION)
app_id=$(cache_value MARVISTO_APP_ID)
[[ -n $version && -n $app_id ]] || fail "no project version or app id in $dir/CMakeCache.txt"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rm -f "$dir"/marvisto_*.deb
cmake --build "$dir" --target package -j "$(nproc)"
debs=("$dir"/marvisto_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package in $dir, found: ${debs[*]}"
deb=${debs[0]}

# --- control data
[[ $(dpkg-deb -f "$deb" Package) == marvisto ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
# One entry of Depends, its version constraint aside, matches the pattern (a regular expression).
has_dependency() {
  local entry
  while read -r entry; do
    [[ $entry =~ ^$1(\ \([^\)]*\))?$ ]] && return 0
  done < <(sed 's/, */\n/g' <<<"$depends")
  return 1
}
# Debian 13 gives some Qt libraries a t64 suffix (libqt6core6t64); the font has a name on each release.
for dep in libc6 'libstdc\+\+6' 'libqt6core6(t64)?' 'libqt6gui6(t64)?' 'libqt6widgets6(t64)?' \
    'fonts-liberation \(>= 1:2\) \| fonts-liberation2'; do
  has_dependency "$dep" || fail "Depends lacks $dep: $depends"
done
[[ ", $recommends," == *", qt6-translations-l10n,"* ]] || fail "Recommends lacks qt6-translations-l10n"

# --- the unpacked package
root=$scratch/root
dpkg -x "$deb" "$root"

check_program_folder() {   # <prefix in the tree> <expected img: link | dir>
  local prefix=$1 program=$1/lib/marvisto/marvisto
  [[ -L $prefix/bin/marvisto ]] || fail "$prefix/bin/marvisto is not a link"
  [[ $(readlink -f "$prefix/bin/marvisto") == "$(readlink -f "$program")" ]] ||
    fail "$prefix/bin/marvisto does not lead to $program"
  file -b "$program" | grep -q '^ELF .* executable' || fail "$program is not an executable"
  case $2 in
    link) [[ -L $prefix/lib/marvisto/img && $(readlink "$prefix/lib/marvisto/img") == /etc/marvisto ]] ||
            fail "$prefix/lib/marvisto/img is not a link to /etc/marvisto" ;;
    dir) [[ -d $prefix/lib/marvisto/img && ! -L $prefix/lib/marvisto/img && -w $prefix/lib/marvisto/img ]] ||
           fail "$prefix/lib/marvisto/img is not a writable folder" ;;
  esac
  for exe in "$program" "$prefix/bin/marvisto-solve"; do
    if ldd "$exe" | grep -q 'not found'; then
      ldd "$exe" >&2
      fail "$exe misses libraries"
    fi
  done
}

check_data_files() {   # <prefix in the tree>
  local share=$1/share size
  [[ -f $share/applications/$app_id.desktop ]] || fail "no desktop entry $app_id.desktop"
  [[ -f $share/metainfo/$app_id.metainfo.xml ]] || fail "no metainfo $app_id.metainfo.xml"
  for size in 16 22 24 32 48 64 128 256; do
    file -b "$share/icons/hicolor/${size}x$size/apps/marvisto.png" | grep -q "^PNG image data, $size x $size," ||
      fail "no $size x $size icon"
  done
  file -b "$share/icons/hicolor/scalable/apps/marvisto.svg" | grep -q SVG || fail "no scalable icon"
  local page warnings title
  for page in man1/marvisto-solve.1.gz man6/marvisto.6.gz; do
    gzip -t "$share/man/$page" || fail "$page is not a gzip file"
    warnings=$(gzip -dc "$share/man/$page" | groff -man -Tutf8 -ww -z 2>&1)
    [[ -z $warnings ]] || fail "$page: $warnings"
    title=$(gzip -dc "$share/man/$page" | sed -n 's/^\.TH [^ ]* [0-9] //p')
    [[ $title == "$release_date \"marvisto $version\" "* ]] ||
      fail "$page is not dated $release_date for version $version: $title"
  done
  check_licences "$share"
  check_examples "$share/doc/marvisto/examples"
}

# The examples of counting in parts are the tree's, and the shell ones parse.
check_examples() {   # <examples folder>
  local example name
  for example in docs/examples/*; do
    name=$(basename "$example")
    cmp -s "$example" "$1/$name" || fail "the example $name is not installed as docs/examples has it"
    if [[ $name == *.sh || $name == *.sbatch ]]; then
      bash -n "$1/$name" || fail "the example $name does not parse"
    fi
  done
  [[ $(ls "$1" | wc -l) -eq $(ls docs/examples | wc -l) ]] || fail "$1 holds other files than docs/examples"
}

# The copyright file must parse as Debian's machine-readable format with a licence text for every
# licence it names: the program under GPL-3.0-or-later, the AppStream data under CC0-1.0, as the
# AppStream data itself says.
check_licences() {   # <share folder>
  /usr/bin/python3 - "$1/doc/marvisto/copyright" "$1/metainfo/$app_id.metainfo.xml" "$maintainer" <<'PYTHON' ||
import sys
import xml.etree.ElementTree as ET
from debian.copyright import Copyright

copyright_path, metainfo_path, maintainer = sys.argv[1:]
with open(copyright_path, encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)
problems = []
if copyright.header.upstream_contact != (maintainer,):
    problems.append(f"Upstream-Contact is not {maintainer}")
named = set()
for files in copyright.all_files_paragraphs():
    named.add(files.license.synopsis)
    if maintainer not in files.copyright:
        problems.append(f"the copyright of {' '.join(files.files)} does not name {maintainer}")
texts = {p.license.synopsis for p in copyright.all_license_paragraphs() if p.license.text.strip()}
problems += [f"no text of licence {name}" for name in sorted(named - texts)]
for path, expected in (("shell/main.cpp", "GPL-3.0-or-later"),
                       ("packaging/marvisto.metainfo.xml.in", "CC0-1.0")):
    found = copyright.find_files_paragraph(path)
    if found is None or found.license.synopsis != expected:
        problems.append(f"{path} is not under {expected}")
metainfo = ET.parse(metainfo_path).getroot()
for tag, expected in (("metadata_license", "CC0-1.0"), ("project_license", "GPL-3.0-or-later")):
    if metainfo.findtext(tag) != expected:
        problems.append(f"the metainfo's {tag} is not {expected}")
for problem in problems:
    print(f"check-package: {problem}", file=sys.stderr)
sys.exit(1 if problems else 0)
PYTHON
    fail "licences in $1"
}

# The placement must be n records "k,column,row" CR LF, k = 1..n in order, no two queens sharing a
# column, a row or a diagonal.
check_placement() {   # <file> <n>
  local lines
  lines=$(grep -c -E $'^[0-9]+,[0-9]+,[0-9]+\r$' "$1" || true)
  [[ $lines -eq $2 && $(wc -l <"$1") -eq $2 && $(tail -c 2 "$1" | od -An -c | tr -d ' ') == '\r\n' ]] ||
    fail "$1 is not $2 records ending in CR LF"
  awk -F, -v n="$2" '
    { sub(/\r$/, "", $3) }
    $1 != NR || $2 < 1 || $2 > n || $3 < 1 || $3 > n { bad = 1 }
    col[$2]++ || row[$3]++ || up[$2 - $3]++ || down[$2 + $3]++ { bad = 1 }
    END { exit bad }' "$1" || fail "$1 is not a valid placement of $2 queens"
}

check_tool() {   # <prefix in the tree>
  local tool=$1/bin/marvisto-solve
  [[ $("$tool" --version) == "marvisto-solve $version" ]] || fail "$tool --version"
  "$tool" --help | grep -q '^Usage: marvisto-solve' || fail "$tool --help"
  "$tool" 8 >"$scratch/eight.txt" || fail "$tool 8 failed"
  check_placement "$scratch/eight.txt" 8
  "$dir/marvisto-solve" 8 | cmp -s - "$scratch/eight.txt" || fail "$tool 8 differs from the build's tool"
}

# --- one version: the package's, with the release date of the AppStream data, on every part
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
release=$(grep -o '<release [^>]*>' "$metainfo") || fail "no release in the metainfo"
[[ $release =~ ^\<release\ version=\"([^\"]*)\"\ date=\"([0-9]{4}-[0-9]{2}-[0-9]{2})\"/\>$ &&
   ${BASH_REMATCH[1]} == "$version" ]] || fail "the metainfo's release is not version $version with a date: $release"
release_date=${BASH_REMATCH[2]}
changelog=$(grep -m1 '^## ' CHANGELOG.md) || fail "no release in CHANGELOG.md"
[[ $changelog == "## $version - $release_date" ]] ||
  fail "CHANGELOG.md's latest release is \"$changelog\", not \"## $version - $release_date\""

check_program_folder "$root/usr" link
[[ -d $root/etc/marvisto ]] || fail "no /etc/marvisto in the package"
world_writable=$(find "$root" ! -type l -perm -o+w)
[[ -z $world_writable ]] || fail "world-writable in the package: $world_writable"
check_data_files "$root/usr"
check_tool "$root/usr"
echo "marvisto-solve 8 from the package:"
cat "$scratch/eight.txt"

# Under a real X server the program must come up and still be running when it is stopped.
set +e
xvfb-run -a env QT_QPA_PLATFORM=xcb timeout -s TERM 5 "$root/usr/bin/marvisto" 2>"$scratch/gui.err"
status=$?
set -e
[[ $status -eq 124 ]] || { cat "$scratch/gui.err" >&2; fail "the program did not keep running (status $status)"; }

echo "desktop-file-validate:"
desktop_report=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
  fail "desktop-file-validate: $desktop_report"
[[ -z $desktop_report ]] || fail "desktop-file-validate: $desktop_report"
echo "  no errors, no warnings"
echo "appstreamcli validate:"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate failed"
appstreamcli validate-tree --no-net "$root" >/dev/null || fail "appstreamcli validate-tree failed"

# --- a per-user install keeps a real, writable img folder beside the program
user=$scratch/user
cmake --install "$dir" --prefix "$user" >/dev/null
check_program_folder "$user" dir
check_data_files "$user"
check_tool "$user"

echo "Package: $deb"
echo "Depends: $depends"
echo "Recommends: $recommends"
echo "check-package: all checks passed"
