#!/usr/bin/env bash
# Builds the converters and the data tools in a fresh folder as a machine
# without the SDL2, Hunspell and libpng development packages would: the
# editor is left out (SPELLER_EDITOR=OFF), pkg-config finds no package and
# CMake may not look for libpng. Then checks that no tool links any of the
# three and that toku converts a file.
#   scripts/check_tools_build.sh FOLDER
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: check_tools_build.sh FOLDER}"
rm -rf "$out"
mkdir -p "$out/no-packages"
PKG_CONFIG_LIBDIR="$out/no-packages" PKG_CONFIG_PATH="" \
  cmake --no-warn-unused-cli -S "$top" -B "$out" -DSPELLER_EDITOR=OFF -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON \
        -DCMAKE_BUILD_TYPE=Release >"$out/configure.log"
cmake --build "$out" -j "$(nproc 2>/dev/null || echo 2)" --target toku totis mkdict dictmatch >"$out/build.log"
for tool in toku totis mkdict dictmatch; do
  if ldd "$out/$tool" | grep -E -i 'sdl|hunspell|png'; then
    echo "$tool links a package it must not need" >&2
    exit 1
  fi
done
# toku at work on a drive of its own.
drive="$out/drive"
mkdir -p "$drive"
printf '\xa1\xa2\r\n' >"$drive/A.TXT"
(cd "$drive" && SPELLER_DRIVES="C=$drive" "$out/toku" A.TXT >/dev/null)
[ -s "$drive/A.CKU" ] || { echo "toku wrote no A.CKU" >&2; exit 1; }
echo "toku, totis, mkdict and dictmatch build and run without SDL2, Hunspell and libpng"
