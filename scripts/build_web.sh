#!/usr/bin/env bash
# Builds the browser build with Debian's Emscripten:
#   scripts/build_web.sh NATIVE_BUILD OUT
# NATIVE_BUILD is a native build folder of the same tree that has made the
# data files (Kelvaron.FON, Varnix.DCT, speller-check's word ranks); OUT gets
# speller-web.js/.wasm, speller-check-web.js/.wasm and the pages. Nothing is
# downloaded: no Emscripten port is used, and Emscripten's own prebuilt
# libraries are taken from its frozen cache as installed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
native="$(cd "$1" && pwd)"
out="$2"
jobs="$(nproc 2>/dev/null || echo 2)"
# Emscripten's JavaScript passes need Debian's node modules (acorn), which a
# node from elsewhere does not look for by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=Release -DSPELLER_NATIVE_BUILD="$native" >/dev/null
cmake --build "$out" -j "$jobs"
