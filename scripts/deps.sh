#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need, if any are missing.
# As root it runs apt-get itself; otherwise it prints the one command to run.
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev libgl-dev
  qt6-translations-l10n   # Russian texts of Qt's own dialogs and buttons
  fonts-liberation2       # a sans-serif with Cyrillic glyphs for the interface
  dpkg-dev file           # CPack finds the package's library dependencies with them
  desktop-file-utils appstream groff-base   # validators of the desktop entry, metainfo, man pages
  xvfb xauth              # an X server for starting the installed program
  clang libclang-rt-14-dev   # libFuzzer and the sanitizer runtimes of the fuzz targets
)
if [[ "${MARVISTO_EXTRA_PACKAGES:-}" != "" ]]; then
  read -r -a extra <<<"$MARVISTO_EXTRA_PACKAGES"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
