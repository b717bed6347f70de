#!/usr/bin/env bash
# The built game under a window manager (openbox) on a 1366x768 virtual screen, with full screen
# stored on or off, while its window is out of sight: minimized, or left on another desktop. A
# hidden window loses its full-screen state meanwhile, which then says nothing of full screen:
# the store keeps what it held, a window closed while minimized starts again as it was, and a
# window shown again is as it was. With full screen stored off, the window manager is then
# killed and the window's state set to full screen by hand: a manager that has ended is not
# followed, and the store keeps off.
#
# usage: out_of_sight_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE on|off
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
full=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-hidden.XXXXXX")
screen=1366x768
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
# shellcheck source=framed_window.sh
source "$(dirname "$0")/framed_window.sh"
type -P wmctrl >/dev/null || fail "wmctrl is not installed (scripts/deps.sh installs it)"
start_window_manager

case $full in
  on) kept='"fullscreen":true' ;;
  off) kept='"fullscreen":false' ;;
  *) fail "full screen stored is on or off, not $full" ;;
esac
# Waits, up to 30 s, until the window manager has the window in the state given (the WM_STATE
# Iconic when out of sight, Normal when shown).
window_state() {
  for _ in $(seq 300); do
    xprop -id "$window" WM_STATE 2>/dev/null | grep -q "window state: $1" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "the window's state did not become $1 ($2)"
}
# Fails unless the shown window is as stored, filling the screen or not, and so is the store.
as_stored() {
  window_state Normal "$1"
  if [ "$full" = on ]; then
    full_screen_shown "$1"
  else
    place
    [ "${w}x$h" != "$screen" ] || fail "the window fills the screen ($1)"
  fi
  grep -qF -- "$kept" "$store" || fail "the settings no longer hold $kept ($1): $(cat "$store")"
}
# Fails unless the settings hold what was stored all through the seconds given, at least.
still_stored() {
  local end=$((SECONDS + $1))
  while [ "$SECONDS" -le "$end" ]; do
    grep -qF -- "$kept" "$store" || fail "the settings no longer hold $kept ($2): $(cat "$store")"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
}

mkdir -p "$(dirname "$store")"
echo "{\"fullscreen\": $([ "$full" = on ] && echo true || echo false)}" >"$store"
echo "the game starts with full screen stored $full"
start_game
as_stored "started"

echo "the window is minimized, then closed"
xdotool windowminimize "$window"
window_state Iconic "minimized"
still_stored 5 "minimized"
close_game
echo "the game starts"
start_game
as_stored "started after being closed while minimized"

echo "the window is minimized and shown again"
xdotool windowminimize "$window"
window_state Iconic "minimized"
wmctrl -i -a "$window"
as_stored "shown again after being minimized"

echo "another desktop is shown, then the game's again"
wmctrl -s 1
window_state Iconic "on a desktop not shown"
still_stored 2 "on a desktop not shown"
wmctrl -s 0
as_stored "its desktop shown again"

if [ "$full" = off ]; then
  # The ended manager leaves the root's check behind, naming its own window, which is gone.
  echo "the window manager is killed and the window's state set to full screen by hand"
  kill "$wm_pid"
  wait "$wm_pid" || true
  wm_pid=""
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" ||
    fail "the ended window manager left no check on the root window"
  xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_FULLSCREEN ||
    fail "the window's state could not be set to full screen by hand"
  still_stored 3 "the window's state set to full screen with no window manager"
fi
close_game
echo "Under openbox on a $screen screen, full screen stored $full is kept while the window is out of sight"
