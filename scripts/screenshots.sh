#!/usr/bin/env bash
# Makes the README's pictures in docs/ from the built programs: screenshots
# taken by the script host (the same keys give the same pictures on every
# run), and the Thai layout drawn with the editor's font.
#   scripts/screenshots.sh [BUILD_FOLDER]     (default: build, as ./run build makes it)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
docs="$here/docs"
mkdir -p "$docs"
work="$(mktemp -d /tmp/screenshots_XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/demo"
cp "$here"/demo/*.TXT "$here"/demo/*.CKU "$work/demo/"
cd "$work/demo"

# shot PROGRAM SCRIPT: runs the program on the script host in the scratch
# folder, whose drive holds UTF-8 text as ./run's demo folder does.
shot() {
  printf '%s' "$2" >"$work/script.txt"
  SPELLER_HOST=script SPELLER_SCRIPT="$work/script.txt" SPELLER_SNAPSHOTS="$docs" SPELLER_ENGLISH=off SPELLER_UTF8=1 \
    "$build/$1" >/dev/null
}

# The Load File screen with the folder's files.
shot speller-vga $'key Enter\nsnap load-file\nkey Esc\nkey Esc\n'
# The spell check of the UTF-8 sample, stopped on its first unknown word.
shot speller-vga $'text CYCLING.TXT\nkey Enter\nkey F5\nsnap spell-check\nkey Enter\nkey Alt-X\nkey Esc\n'
# The Hercules build with the TIS-620 sample and its help screen.
shot speller-herc $'text MARKET.TXT\nkey Enter\nkey F1\nsnap hercules-help\nkey Esc\nkey Alt-X\nkey Esc\n'
"$build/layoutpicture" "$build/Kelvaron.FON" "$docs/thai-layout.png"
ls "$docs"
