#!/usr/bin/env bash
# Measures the checker's engine (Varnix-full.dict), the editor's Varnix.DCT
# and libthai beside them, with dictquality, the engine's suggestions too:
#   scripts/dict/quality.sh BUILD [WORK]
# first on the held-out texts, which no step of the choice reads: the
# software text of libreoffice-l10n-th and the written prose and informal
# writing of data/dict/heldout; then on the texts the settings were tuned
# on. BUILD is a build folder (Varnix.DCT and dictquality are built there
# first); WORK is the recipe's scratch folder (run.sh makes it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:?usage: quality.sh BUILD [WORK]}
work=${2:-$repo/build-dictdata/dictwork}
cmake --build "$build" --target varnix_dictionary engine_dictionary dictquality >/dev/null
engine=(--engine "$build/Varnix-full.dict")
echo "=== held out"
"$build/dictquality" "$build/Varnix.DCT" "$work/heldout.tis" "$repo/data/dict/heldout/prose.txt" \
  "$repo/data/dict/heldout/informal.txt" "${engine[@]}"
echo
echo "=== tuning"
"$build/dictquality" "$build/Varnix.DCT" "$work/tune.tis" "$work/tnc-tune.tis" "$work/ttc-tune.tis" \
  "$repo/data/dict/tuning/prose.txt" "$repo/data/dict/tuning/informal.txt" "${engine[@]}"
