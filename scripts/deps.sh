#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build, the tests and the program need, if any are missing
# (Debian 12 or 13). As root it runs apt-get itself; otherwise it prints the one command to run.
set -euo pipefail

# The interface font is Liberation Sans 2, which has Cyrillic glyphs: Debian 13 calls the package
# fonts-liberation (fonts-liberation2 is only a transitional name there), Debian 12 calls it
# fonts-liberation2 (its fonts-liberation is the older 1.x). The one apt offers is taken.
liberation_fonts() {
  local candidate
  candidate=$(apt-cache policy fonts-liberation 2>/dev/null | sed -n 's/^ *Candidate: //p')
  if [[ -n $candidate && $candidate != "(none)" ]] && dpkg --compare-versions "$candidate" ge 1:2; then
    echo fonts-liberation
  else
    echo fonts-liberation2
  fi
}

wanted() {
  local packages=(
    build-essential cmake
    nlohmann-json3-dev      # marvisto-solve's part records and count journal (JSON, header-only)
    qt6-base-dev libgl-dev
    qt6-translations-l10n   # Russian texts of Qt's own dialogs and buttons
    "$(liberation_fonts)"   # a sans-serif with Cyrillic glyphs for the interface
    dpkg-dev file           # CPack finds the package's library dependencies with them
    desktop-file-utils appstream groff-base   # validators of the desktop entry, metainfo, man pages
    python3-debian          # reads the package's machine-readable copyright file
    xvfb xauth              # an X server for starting the installed program
    clang libclang-rt-dev   # libFuzzer and the sanitizer runtimes of the fuzz targets
    reuse git               # the licence check; git tells it which files belong to the tree
    clang-format            # the format check of the sources
    parallel slurm-wlm munge   # the examples of counting in parts, run for real
  )
  if [[ "${MARVISTO_EXTRA_PACKAGES:-}" != "" ]]; then
    read -r -a extra <<<"$MARVISTO_EXTRA_PACKAGES"
    packages+=("${extra[@]}")
  fi
  printf '%s\n' "${packages[@]}"
}

missing() {
  local p
  while read -r p; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done < <(wanted)
}

mapfile -t absent < <(missing)
[[ ${#absent[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # The package lists may only now tell which name this release uses.
  mapfile -t absent < <(missing)
  [[ ${#absent[@]} -eq 0 ]] && exit 0
  apt-get install -y -q --no-install-recommends "${absent[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install ${absent[*]}" >&2
  exit 1
fi
