#!/usr/bin/env bash
# The recipe of data/engine/words.tsv, the engine's word table:
#   scripts/dict/engine_run.sh BUILD [WORK] [-- enginechoose settings]
# WORK is the scratch folder of run.sh (its fetch, text and counting steps
# must have run: counts.txt, misspellings.txt, count.tis and the simulated
# prose). The candidates get their costs (engine_words.py), the counting
# text is cut again by the engine itself and counted, the costs made again
# from those counts, and enginechoose leaves out the words that let more
# typos pass than they save false alarms. Settings: scripts/dict/engine_choice.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:?usage: engine_run.sh BUILD [WORK]}
work=${2:-$repo/build-dictdata/dictwork}
sources=$repo/data/dict/sources
cmake --build "$build" --target enginechoose >/dev/null
python3 "$here/engine_words.py" "$work" "$sources" "$work/engine-first.tsv"
"$build/enginechoose" --count "$work/engine-first.tsv" "$work/count.tis" "$work/engine-soft-counts.txt"
python3 "$here/engine_words.py" "$work" "$sources" "$work/engine-candidates.tsv" \
  --soft-counts "$work/engine-soft-counts.txt"
mapfile -t options < <(sed -e '/^#/d' -e '/^$/d' -e "s|WORK|$work|g" -e "s|HERE|$here|g" \
  "$here/engine_choice.txt" | tr ' ' '\n')
"$build/enginechoose" "$work/engine-candidates.tsv" "$repo/data/engine/words.tsv" "${options[@]}" \
  --report "$work/engine-left-out.txt"
echo "wrote data/engine/words.tsv; measure it with scripts/dict/quality.sh $build"
