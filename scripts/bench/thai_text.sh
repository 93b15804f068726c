#!/usr/bin/env bash
# Makes the 5 MB of real Thai text (UTF-8) that bench/speller_check_bench.cpp
# checks: the Thai lines of the translations Debian ships, as the word list's
# recipe pulls them out (scripts/dict/fetch.sh and extract_text.py: count.txt,
# tune.txt and heldout.txt, one translated line each, in a stable order),
# joined and cut at the last whole line within 5 MB.
#   usage: thai_text.sh [WORK] [OUT]
# WORK: the recipe's scratch folder (default build-dictdata/dictwork; the
# packages are downloaded there with apt-get download when it holds no
# text yet); OUT: default build-dictdata/thai-5mb.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=${1:-$repo/build-dictdata/dictwork}
out=${2:-$repo/build-dictdata/thai-5mb.txt}
if [ ! -s "$work/count.txt" ]; then
  mkdir -p "$work"
  "$repo/scripts/dict/fetch.sh" "$work"
  python3 "$repo/scripts/dict/extract_text.py" "$work"
fi
mkdir -p "$(dirname "$out")"
cat "$work/count.txt" "$work/tune.txt" "$work/heldout.txt" | python3 -c '
import sys
limit = 5 * 1000 * 1000  # the rest is read to its end, so that cat is not cut off
out = bytearray()
for line in sys.stdin.buffer:
    if len(out) + len(line) <= limit:
        out += line
sys.stdout.buffer.write(out)
' > "$out"
echo "wrote $out ($(wc -c < "$out") bytes, $(wc -l < "$out") lines)"
