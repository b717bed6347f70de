#!/usr/bin/env bash
# The built game on a 1366x768 virtual X server, its window resized from outside while the game is
# stopped (SIGSTOP), so that only the X server and a window manager can act: with no manager the
# game holds the resize, and carries it out once it runs again. Openbox then starts while the game
# is stopped and puts the window in full screen; the manager's own resize is held back too, and the
# game carries it out once it runs, past the manager. Under openbox a resize from outside is the
# manager's to make, made while the game is stopped; once openbox has ended, the game holds the
# resizes again. The same for a stand-in manager that only names itself and marks the window as
# one it manages, and so changes nothing about the window as it ends. Closing the window ends the
# game with status 0.
#
# usage: resize_hold_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE RESIZE-FLOOD-HELPER
#                            MANAGER-CHECK-HELPER
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
flood=$4
manager_check=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-resize-hold.XXXXXX")
screen=1366x768
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

# A stopped game would not end on the TERM the cleanup sends.
continue_game() {
  if [ -n "$game_pid" ]; then kill -CONT "$game_pid" 2>/dev/null || true; fi
  cleanup
}
trap continue_game EXIT

size_now() {
  "$probe" "$window" | sed -n 's/^size //p'
}
# Waits until the window has the size, up to the seconds given.
window_size() {
  local size=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while its window was to become $size"
    [ "$(size_now)" = "$size" ] && return 0
    sleep 0.1
  done
  fail "the window never became $size: $(size_now)"
}
# Resizes the window from outside with the game stopped, and sets $before and $after to the sizes
# the X server gives it before and once it has taken the request. The game is left stopped.
resize_stopped() {
  kill -STOP "$game_pid"
  before=$(size_now)
  "$flood" "$window" 1 0 "$1" >"$work/resized.txt" 2>&1 ||
    fail "the window could not be resized: $(cat "$work/resized.txt")"
  after=$(sed -n 's/^last //p' "$work/resized.txt")
}

# Full screen stored on, so that the game, once it meets openbox, asks it for the full screen
# openbox has given meanwhile rather than taking it back. The resizes are tried once the game has
# judged its window as held by no manager.
mkdir -p "$(dirname "$store")"
echo '{"fullscreen": true}' >"$store"
start_game
logged "no window manager has taken the window up" 60
resize_stopped 1000x700
kill -CONT "$game_pid"
[ "$after" = "$before" ] ||
  fail "with no window manager the X server made the window $after at once, not the game"
window_size 1000x700 30

kill -STOP "$game_pid"
start_window_manager
wmctrl -i -r "$window" -b add,fullscreen
for _ in $(seq 100); do
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && break
  sleep 0.1
done
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
  fail "openbox did not put the window in full screen within 10 s"
held=$(size_now)
kill -CONT "$game_pid"
[ "$held" = 1000x700 ] || fail "openbox made the window $held while the game held its resizes"
window_size 1366x768 30
logged "a window manager has taken the window up" 30
[ "$(size_now)" = 1366x768 ] || fail "the game met openbox and left full screen: $(size_now)"

wmctrl -i -r "$window" -b remove,fullscreen
for _ in $(seq 100); do
  [ "$(size_now)" != 1366x768 ] && break
  sleep 0.1
done
[ "$(size_now)" != 1366x768 ] || fail "openbox did not take the window out of full screen within 10 s"
resize_stopped 900x600
for _ in $(seq 100); do
  [ "$(size_now)" = 900x600 ] && break
  sleep 0.1
done
managed=$(size_now)
kill -CONT "$game_pid"
[ "$managed" = 900x600 ] ||
  fail "under openbox the window was still $managed 10 s after a resize from outside to 900x600"

# Resizes the window from outside with the game stopped and lets it run again, over and over for up
# to 30 s, each time to the other of two sizes of the height given, until the X server holds the
# resize (held) or makes it at once (made); false when it never did. Sets $asked to the last size.
resize_until() {
  local height=$1 outcome=$2 deadline=$((SECONDS + 30)) i=0
  while [ "$SECONDS" -lt "$deadline" ]; do
    i=$((i + 1))
    asked="$((1000 - i % 2 * 200))x$height"
    resize_stopped "$asked"
    kill -CONT "$game_pid"
    case $outcome in
      held) [ "$after" = "$before" ] && return 0 ;;
      made) [ "$after" = "$asked" ] && return 0 ;;
    esac
    sleep 0.2
  done
  return 1
}

# Ends the manager and expects the game to hold the resizes again once it has seen that. The game
# runs on meanwhile: SDL takes in a move of the window by asking for its parent and then about
# that parent, and a manager that ends in between takes that parent, its frame, with it.
held_again_after() {
  kill "$wm_pid"
  wait "$wm_pid" || true
  wm_pid=""
  resize_until 600 held || fail "the game did not hold its resizes again within 30 s of $1's end"
  window_size "$asked" 30
}
held_again_after openbox

# The game gives the resizes back once it has seen the stand-in.
"$manager_check" "$work/check-ready" "$window" >"$work/check.log" 2>&1 &
wm_pid=$!
ready_within "$work/check-ready" "$wm_pid" 10 ||
  fail "the manager's stand-in did not start: $(cat "$work/check.log")"
resize_until 650 made || fail "the game still held its resizes 30 s after a manager took it up"
held_again_after "the manager's stand-in"
close_game
echo "Resizes held with no manager and again once openbox or a stand-in that only names itself a manager ended; openbox's full screen, held back while the game was stopped, carried out once it ran; under openbox, resizes made by openbox; closed with status 0"
