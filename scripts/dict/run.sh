#!/usr/bin/env bash
# The whole recipe of data/dict/words.txt, rerunnable:
#   scripts/dict/run.sh [WORK]
# fetches the Debian packages (apt-get download, nothing installed), pulls out
# their Thai text, counts words with libthai's breaker and chooses the words
# that fit the tree. WORK (default build-dictdata/dictwork) is a scratch
# folder; only data/dict/words.txt is kept.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=${1:-$repo/build-dictdata/dictwork}
mkdir -p "$work"
"$here/fetch.sh" "$work"
python3 "$here/extract_text.py" "$work"
python3 "$here/count_words.py" "$work"
python3 "$here/select_words.py" "$work" "$repo/data/dict/words.txt" $(cat "$here/choice.txt")
echo "wrote data/dict/words.txt; measure it with scripts/dict/quality.sh"
