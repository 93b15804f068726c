#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks, the
# window and the Debian package (CPack's DEB generator runs dpkg-shlibdeps
# and file) need. Quiet and quick when everything is already there.
set -euo pipefail
packages=(
  g++ cmake make pkg-config
  libgtest-dev libbenchmark-dev
  libsdl2-dev libhunspell-dev hunspell-en-us libpng-dev
  libthai-dev swath hunspell hunspell-th
  python3
  # speller-check's end-to-end test drives Emacs; its benchmark compares
  # with Hunspell's Thai dictionary.
  emacs-nox hunspell hunspell-th
  # speller-lsp: its JSON, and the real clients its tests drive (Neovim,
  # Emacs with eglot).
  nlohmann-json3-dev neovim elpa-eglot
  # ./run package and its test: lintian's verdict, the manual pages as man
  # shows them, the desktop entry's check.
  dpkg-dev file lintian man-db groff-base desktop-file-utils
  # The fuzz targets, built and run by ./run test: clang with its libFuzzer
  # runtime.
  clang libclang-rt-14-dev
  # The window's place on a real X server, with and without a window
  # manager, and the idle editor's benchmark.
  xvfb openbox x11-utils xdotool
  # The browser build (./run web) and its tests: Debian's Emscripten with
  # the node modules its JavaScript passes use, and Chromium for the pages.
  emscripten node-acorn chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The pages' npm packages (web/package.json: Hunspell for the browser, the
# en_US dictionary, playwright-core for the tests, which drives the Chromium
# above and never downloads a browser), when web/node_modules is missing or
# older than the lock file.
if ! command -v npm >/dev/null; then
  echo "Installing: nodejs npm"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
fi
web="$(cd "$(dirname "$0")/.." && pwd)/web"
if [ ! -f "$web/node_modules/.package-lock.json" ] || [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  echo "Installing the pages' npm packages into web/node_modules"
  (cd "$web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
