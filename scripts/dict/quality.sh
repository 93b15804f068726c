#!/usr/bin/env bash
# Measures a built Varnix.DCT, and libthai for comparison, on the held-out
# text (libreoffice-l10n-th, never used to choose words) and on the tuning
# text:
#   scripts/dict/quality.sh BUILD [WORK]
# BUILD holds dictquality and Varnix.DCT; WORK is the recipe's scratch folder
# (run.sh makes it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:?usage: quality.sh BUILD [WORK]}
work=${2:-$repo/build-dictdata/dictwork}
for text in heldout tune; do
  echo "== $text: Varnix.DCT"
  "$build/dictquality" "$build/Varnix.DCT" "$work/$text.tis"
  echo "== $text: libthai"
  "$build/dictquality" --libthai "$work/$text.tis"
done
