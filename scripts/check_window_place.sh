#!/usr/bin/env bash
# Starts both editor builds in a window on a real X server (Xvfb) of several
# sizes, with and without a window manager (openbox), and checks where the
# window is: wholly on the usable area with its frame, at a whole factor of
# the picture, the largest that fits. Each X server takes a display number
# that is free (Xvfb -displayfd), so runs in parallel do not meet.
#   scripts/check_window_place.sh BUILD_FOLDER
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d /tmp/window_place_XXXXXX)"
pids=()
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT
fail() { echo "check_window_place: $*" >&2; exit 1; }
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# Xvfb of the size; sets DISPLAY.
servers=0
start_x() {
  servers=$((servers + 1))
  local out="$work/display.$servers"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$out" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.05; done
  [ -s "$out" ] || fail "Xvfb did not start at $1"
  export DISPLAY=":$(cat "$out")"
  # On a busy machine the server may name its display before it takes
  # clients: wait until one is served.
  for _ in $(seq 200); do xprop -root >/dev/null 2>&1 && return; sleep 0.05; done
  fail "Xvfb at $1 took no client"
}
start_wm() {
  openbox >/dev/null 2>&1 &
  pids+=($!)
  # Ready once it has read its theme, which it says on the root window as
  # the last step of its start; a window mapped before may go unmanaged.
  for _ in $(seq 300); do
    if xprop -root _OB_THEME 2>/dev/null | grep -q =; then sleep 0.2; return; fi
    sleep 0.05
  done
  # It may say so late on a busy machine: its check window is enough then.
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window || fail "openbox did not start"
}
# The four numbers of a property "NAME(CARDINAL) = a, b, c, d", or nothing.
four() { sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p' | head -1; }

mkdir -p "$work/run"
# One window: 0 when it is where it should be; 2 when the window manager
# never framed it (a window mapped while openbox was still starting, which
# is the harness's race, not the editor's) or the editor found no display
# (both tried again); else it fails.
check_one() {
  local size="$1" wm="$2" program="$3" pw ph
  case "$program" in speller-vga) pw=640 ph=480 ;; *) pw=720 ph=540 ;; esac
  what="$program on $size with $wm"
  start_x "$size"
  [ "$wm" = openbox ] && start_wm
  (cd "$work/run" && exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy SPELLER_ENGLISH=off \
      "$build/$program" >"$work/out.txt" 2>"$work/err.txt") &
  editor=$!
  pids+=($editor)
  wid=""
  for _ in $(seq 200); do
    wid="$(xdotool search --onlyvisible --pid "$editor" --name Tarnvalesk 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    sleep 0.05
  done
  if [ -z "$wid" ]; then
    [ "$wm" = openbox ] && return 2  # mapped while openbox was starting, never shown
    # On a loaded machine SDL has once found no X display on a server that
    # had just served xprop: tried again, and three such starts in a row
    # fail the check.
    grep -q "no display available" "$work/err.txt" && return 2
    cat "$work/err.txt" >&2
    fail "$what: no window"
  fi
  # Framed (with a window manager), and settled when two looks a moment
  # apart agree.
  if [ "$wm" = openbox ]; then
    for _ in $(seq 100); do
      xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break
      sleep 0.05
    done
  fi
  geometry="" last="-"
  for _ in $(seq 40); do
    sleep 0.15
    geometry="$(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')"
    [ "$geometry" = "$last" ] && break
    last="$geometry"
  done
  read -r x y w h <<<"$geometry"
  read -r fl fr ft fb <<<"$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | four || true)"
  fl=${fl:-0} fr=${fr:-0} ft=${ft:-0} fb=${fb:-0}
  if [ "$wm" = openbox ] && [ "$ft" -eq 0 ]; then return 2; fi
  read -r ux uy uw uh <<<"$(xprop -root _NET_WORKAREA 2>/dev/null | four || true)"
  if [ -z "${uw:-}" ]; then ux=0 uy=0 uw=${size%x*} uh=${size#*x}; fi
  [ $((x - fl)) -ge "$ux" ] && [ $((y - ft)) -ge "$uy" ] &&
    [ $((x + w + fr)) -le $((ux + uw)) ] && [ $((y + h + fb)) -le $((uy + uh)) ] ||
    fail "$what: the window ($w x $h at $x,$y, frame $fl $fr $ft $fb) leaves the usable area $uw x $uh at $ux,$uy"
  k=$((w / pw))
  [ "$k" -ge 1 ] && [ "$w" -eq $((k * pw)) ] && [ "$h" -eq $((k * ph)) ] ||
    fail "$what: $w x $h is not a whole factor of $pw x $ph"
  [ $(((k + 1) * pw + fl + fr)) -gt "$uw" ] || [ $(((k + 1) * ph + ft + fb)) -gt "$uh" ] ||
    fail "$what: $w x $h, but factor $((k + 1)) fits too"
  return 0
}

checked=0
for size in 800x600 1366x768 1920x1080 3840x2160; do
  for wm in none openbox; do
    for program in speller-vga speller-herc; do
      result=2
      for _ in 1 2 3; do
        result=0
        check_one "$size" "$wm" "$program" || result=$?
        stop_all
        [ "$result" -eq 2 ] || break
      done
      if [ "$result" -ne 0 ]; then
        cat "$work/err.txt" >&2
        fail "$program on $size with $wm: no window framed and shown in three tries"
      fi
      checked=$((checked + 1))
    done
  done
done
echo "check_window_place: $checked windows on the screen"
