#!/usr/bin/env bash
# The built game with full screen stored on, on a 1366x768 virtual screen whose stand-in window
# manager drops every map request, for longer than the game gives a manager to carry out a
# switch or to frame a window, before a real manager (openbox) takes its place. Whether openbox
# shows the window on the game's next request, or the display server has already shown it in
# the moment between the two managers, the game has judged it held by nobody, and openbox takes
# it up as it stands, the window comes up in full screen and the store still holds it: nobody
# switched full screen off.
#
# usage: shown_late_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE MAP-DROPPER
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
dropper=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-late.XXXXXX")
screen=1366x768
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
# shellcheck source=framed_window.sh
source "$(dirname "$0")/framed_window.sh"

# The game asks once a second: this many dropped requests outlast the three seconds given a
# manager to carry out a switch and the one given it to frame the window.
HIDDEN_REQUESTS=5

# Whether the game's window, found by its title, is mapped, with or without a manager.
viewable() {
  local id
  for id in $(xdotool search --name "Wrenfold: Sundercove" 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
  done
  return 1
}

# Starts the game with full screen stored on under a stand-in that drops every map request, and
# waits until the game has asked often enough, counted from its own requests.
start_hidden() {
  rm -rf "$XDG_DATA_HOME"
  mkdir -p "$(dirname "$store")"
  echo '{"fullscreen": true}' >"$store"
  rm -f "$work/dropper-ready"
  "$dropper" "$work/dropper-ready" >"$work/dropper.log" 2>&1 &
  wm_pid=$!
  ready_within "$work/dropper-ready" "$wm_pid" 10 ||
    fail "the stand-in manager did not start: $(cat "$work/dropper.log")"
  "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
  stored '"lastVersionPlayed"' 60
  for _ in $(seq 600); do
    [ "$(grep -c '^dropped ' "$work/dropper.log")" -ge "$HIDDEN_REQUESTS" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  [ "$(grep -c '^dropped ' "$work/dropper.log")" -ge "$HIDDEN_REQUESTS" ] ||
    fail "the game did not ask $HIDDEN_REQUESTS times within 60 s to be shown"
  viewable && fail "the window was shown though every map request was dropped"
  kill "$wm_pid"
  wait "$wm_pid" || true
  wm_pid=""
}

# Fails unless the window fills the screen and the store holds full screen on, also once the
# game's own time limits have passed since the window came up.
still_full() {
  find_window 60
  full_screen_shown "$1"
  sleep 5
  full_screen_shown "$1"
  grep -qF '"fullscreen":true' "$store" ||
    fail "the settings no longer hold full screen on ($1): $(cat "$store")"
  close_game
  kill "$wm_pid"
  wait "$wm_pid" || true
  wm_pid=""
}

echo "openbox shows the window on the game's next request"
start_hidden
# Held still while the managers change, so its next request reaches openbox.
kill -s STOP "$game_pid"
rm -f "$work/wm-ready"
start_window_manager
kill -s CONT "$game_pid"
still_full "shown by openbox"

echo "the display server shows the window between the managers, and openbox takes it up"
start_hidden
for _ in $(seq 300); do
  viewable && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
  sleep 0.1
done
viewable || fail "the window was not shown within 30 s of the stand-in's end"
# Once the game has judged its window shown by nobody, held still while openbox starts, however
# slowly, and takes the window up.
logged "no window manager has taken the window up" 60
kill -s STOP "$game_pid"
rm -f "$work/wm-ready"
start_window_manager
kill -s CONT "$game_pid"
still_full "taken up by openbox"
echo "A window shown late, by a manager or taken up by one, comes up in full screen as stored"
