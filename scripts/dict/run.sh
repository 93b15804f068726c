#!/usr/bin/env bash
# The whole recipe of data/dict/words.txt, rerunnable:
#   scripts/dict/run.sh BUILD [WORK]
# fetches the Debian packages (apt-get download, nothing installed), pulls out
# their Thai text, counts words with libthai's breaker, beside the prose
# frequency lists of data/dict/sources, and has dictchoose (built in the build
# folder BUILD) choose the words that fit the tree. WORK (default
# build-dictdata/dictwork) is a scratch folder; only data/dict/words.txt is
# kept.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:?usage: run.sh BUILD [WORK]}
work=${2:-$repo/build-dictdata/dictwork}
sources=$repo/data/dict/sources
mkdir -p "$work"
work=$(cd "$work" && pwd)
cmake --build "$build" --target dictchoose >/dev/null
"$here/fetch.sh" "$work"
python3 "$here/extract_text.py" "$work"
python3 "$here/count_words.py" "$work" "$sources"
python3 "$here/misspellings.py" "$work"
python3 "$here/simulate_prose.py" "$work" "$sources"
mapfile -t options < <(sed -e '/^#/d' -e '/^$/d' -e "s|WORK|$work|g" -e "s|SOURCES|$sources|g" \
  -e "s|HERE|$here|g" "$here/choice.txt" | tr ' ' '\n')
"$build/dictchoose" "$work/counts.txt" "$repo/data/dict/words.txt" "${options[@]}"
echo "wrote data/dict/words.txt; measure it with scripts/dict/quality.sh $build"
