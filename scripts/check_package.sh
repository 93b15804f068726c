#!/usr/bin/env bash
# Makes the Debian package of a build folder in a scratch folder and checks
# it: the files it installs, the packages it depends on, lintian's verdict,
# every manual page as man shows it, one version everywhere, and that
# speller-vga from an unpacked copy (dpkg-deb -x) starts headless and finds
# its data files in the copy's share/tarnvalesk.
#   scripts/check_package.sh BUILD_FOLDER
set -euo pipefail
build="$1"
work="$(mktemp -d /tmp/check_package_XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no package made"
deb="${debs[0]}"

# The file list: the programs, the data files, the manual pages, the
# desktop entry and its icons, everything below /usr, none of the project's
# own tools.
files="$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$')"
for want in \
    ./usr/bin/speller-vga ./usr/bin/speller-herc ./usr/bin/speller-check ./usr/bin/speller-lsp \
    ./usr/bin/toku ./usr/bin/totis \
    ./usr/share/tarnvalesk/Kelvaron.FON ./usr/share/tarnvalesk/Varnix.DCT ./usr/share/tarnvalesk/Varnix-full.dict \
    ./usr/share/man/man1/speller-vga.1.gz ./usr/share/man/man1/speller-herc.1.gz \
    ./usr/share/doc/tarnvalesk/copyright ./usr/share/doc/tarnvalesk/changelog.gz \
    ./usr/share/applications/tarnvalesk.desktop \
    ./usr/share/icons/hicolor/48x48/apps/tarnvalesk.png \
    ./usr/share/icons/hicolor/64x64/apps/tarnvalesk.png \
    ./usr/share/icons/hicolor/128x128/apps/tarnvalesk.png; do
  grep -qxF "$want" <<<"$files" || fail "the package lacks $want"
done
if grep -v '^\./usr/' <<<"$files"; then fail "files outside /usr"; fi
for tool in testpicture mkfont mkdict mkicon mkranks dictmatch dictquality dictchoose suggestquality layoutpicture \
    mkengine enginechoose engineread; do
  if grep -q "/$tool\$" <<<"$files"; then fail "the package holds the tool $tool"; fi
done
# Every manual page of man/ is in it.
for page in "$(dirname "$0")"/../man/*.1; do
  grep -qxF "./usr/share/man/man1/$(basename "$page").gz" <<<"$files" || fail "the package lacks $(basename "$page")"
done

# lintian finds no error and no warning that is not overridden with its
# reason (packaging/debian/lintian-overrides).
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian"; }

# The libraries it needs are declared.
depends="$(dpkg-deb -f "$deb" Depends)"
for want in libc6 libstdc++6 libsdl2-2.0-0 libhunspell- libpng16-16; do
  grep -qF "$want" <<<"$depends" || fail "Depends does not name $want: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tarnvalesk ] || fail "the package is not named tarnvalesk"
dpkg-deb -f "$deb" Description | grep -q speller-check || fail "the description does not name speller-check"

dpkg-deb -x "$deb" "$work/root"
# The desktop entry passes the file a file manager opens, for plain text.
entry="$work/root/usr/share/applications/tarnvalesk.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate finds faults in the desktop entry"
grep -qx 'MimeType=text/plain;' "$entry" || fail "the desktop entry does not take text/plain"
[ "$(grep -c '^Exec=.* %f$' "$entry")" -eq 2 ] || fail "both Exec lines of the desktop entry should end in %f"
# Every manual page, in the package and in man/, shows with man -l and
# without a complaint from groff; the installed ones carry the package's
# version, and so does every program's --version.
version="$(dpkg-deb -f "$deb" Version)"
for page in "$work"/root/usr/share/man/man1/*.1.gz "$(dirname "$0")"/../man/*.1; do
  out="$(cd "$(dirname "$page")" && MANWIDTH=80 man --warnings -E UTF-8 -l "$(basename "$page")" 2>"$work/man.err")" ||
    fail "man -l $page failed: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "man -l $page: $(cat "$work/man.err")"
  grep -q "^NAME" <<<"$out" || fail "man -l $page shows no page"
  case "$page" in
    *.gz) grep -q "Tarnvalesk $version" <<<"$out" || fail "$page does not say Tarnvalesk $version" ;;
  esac
done
for program in speller-vga speller-herc speller-check speller-lsp toku totis; do
  line="$("$work/root/usr/bin/$program" --version 2>&1 | head -1 || true)"
  grep -qF "$version" <<<"$line" || fail "$program --version says '$line', not $version"
done

# An unpacked copy runs from a folder that holds no data files.
mkdir "$work/run"
cd "$work/run"
printf 'snap prompt\nkey Esc\n' >script.txt
status=0
SPELLER_HOST=script SPELLER_SCRIPT=script.txt SPELLER_ENGLISH=off SPELLER_TONES= XDG_DATA_HOME="$work/data" \
  "$work/root/usr/bin/speller-vga" >out.txt 2>err.txt || status=$?
[ "$status" -eq 0 ] || { cat err.txt >&2; fail "speller-vga from the unpacked copy ended with $status"; }
[ -s prompt.png ] || fail "speller-vga did not reach the Load File screen"
# speller-check of the unpacked copy finds the engine's word list beside it.
printf 'ไปโรงเรยน\n' >doc.txt
"$work/root/usr/bin/speller-check" --english off doc.txt >check.txt 2>&1 && fail "speller-check passed a slip"
grep -q 'doc.txt:1:' check.txt || { cat check.txt >&2; fail "speller-check of the unpacked copy found no stop"; }
[ -f "$work/data/tarnvalesk/PERSDICT" ] || fail "PERSDICT was not made in the user's data folder"
# speller-lsp of the unpacked copy answers a session and reports the stop.
lsp_message() { printf 'Content-Length: %d\r\n\r\n%s' "$(printf '%s' "$1" | wc -c)" "$1"; }
{
  lsp_message '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
  lsp_message '{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///d.txt","languageId":"plaintext","version":1,"text":"ไปโรงเรยน"}}}'
  lsp_message '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
  lsp_message '{"jsonrpc":"2.0","method":"exit"}'
} | SPELLER_ENGLISH=off timeout 60 "$work/root/usr/bin/speller-lsp" >lsp.txt 2>lsp.err ||
  { cat lsp.err >&2; fail "speller-lsp of the unpacked copy did not end with 0"; }
grep -q '"source":"tarnvalesk"' lsp.txt || { cat lsp.txt lsp.err >&2; fail "speller-lsp of the unpacked copy reported no stop"; }
[ ! -e Kelvaron.FON ] && [ ! -e Varnix.DCT ] || fail "data files in the run folder"
echo "check_package: $(basename "$deb") is sound"
