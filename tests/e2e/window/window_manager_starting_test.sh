#!/usr/bin/env bash
# The built game started while a window manager starts, played by a stand-in manager that drops
# its first map requests, or every one. The game never waits for ever on its window: one whose
# request was dropped is asked for again, at a calm pace, until it is shown; one never shown
# leaves a game that runs on; and TERM ends the game, during the start as later, with no request
# made after it. The limits are counted from what the game did, and left well past a start on a
# loaded machine, whose own work alone takes seconds there: a hang meets none of them.
#
# usage: window_manager_starting_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE MAP-DROPPER
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
dropper=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-wmstart.XXXXXX")
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

# Starts the stand-in manager, given its arguments (none: it drops every map request), and waits
# until it holds the screen.
start_dropper() {
  rm -f "$work/dropper-ready"
  "$dropper" "$work/dropper-ready" "$@" >"$work/dropper.log" 2>&1 &
  wm_pid=$!
  ready_within "$work/dropper-ready" "$wm_pid" 10 ||
    fail "the stand-in manager did not start: $(cat "$work/dropper.log")"
}
stop_dropper() {
  kill "$wm_pid"
  wait "$wm_pid" || true
  wm_pid=""
}
# How many map requests the stand-in has dropped so far.
dropped() {
  grep -c '^dropped ' "$work/dropper.log" || true
}
# Waits, up to the seconds given, until the stand-in has dropped the number of map requests given.
dropped_reach() {
  for _ in $(seq $(($2 * 10))); do
    [ "$(dropped)" -ge "$1" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  return 1
}
# Expects the game, sent TERM, to end within 30 s with status 0; the quit is read once the start's
# own work is done, which takes seconds on a loaded machine.
ends() {
  local status=0
  for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 30 s of TERM ($1)"
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended on TERM with status $status ($1)"
}

echo "the manager drops the first two map requests"
start_dropper 2
start_game
grep -q '^mapped ' "$work/dropper.log" || fail "no map request was carried out"
kill -s TERM "$game_pid"
ends "the window shown"
stop_dropper

# The game asks once as its window is made, and is held still at that request past the second
# that it gives a request before asking again: told to quit as it wakes, it asks for nothing more.
echo "the manager drops every map request, holds the game at the first and sends TERM"
start_dropper --term
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 600); do
  grep -q '^sent TERM ' "$work/dropper.log" && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q '^sent TERM ' "$work/dropper.log" ||
  fail "no TERM was sent at a map request within 60 s: $(cat "$work/dropper.log")"
ends "the window never shown, during the start"
# Every request the game made reaches the stand-in before its window goes.
held=$(sed -n 's/^dropped //p' "$work/dropper.log" | head -n 1)
for _ in $(seq 300); do
  grep -qx "destroyed $held" "$work/dropper.log" && break
  sleep 0.1
done
grep -qx "destroyed $held" "$work/dropper.log" ||
  fail "the stand-in did not see the game's window go within 30 s of its end"
[ "$(dropped)" -eq 1 ] ||
  fail "the game asked $(dropped) times for its window though TERM came at the first request"
stop_dropper

echo "the manager drops every map request; the game runs on, unseen"
start_dropper
before=$(sessions)
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
started "$before"
# The start's own requests are made by then. The pace is timed from the first request the frames
# make over the next three, which a loaded machine, slow to draw a frame, spaces wider.
first=$(($(dropped) + 1))
dropped_reach "$first" 30 || fail "the game did not ask again for its window within 30 s"
since=${EPOCHREALTIME/./}
dropped_reach $((first + 3)) 30 ||
  fail "the game asked $(($(dropped) - first)) times in 30 s for its window, not once a second"
took=$(((${EPOCHREALTIME/./} - since) / 1000))
[ "$took" -ge 2000 ] ||
  fail "the game asked 3 times in $took ms for its window, not once a second"
xdotool search --onlyvisible --name "Wrenfold: Sundercove" >/dev/null 2>&1 &&
  fail "a window was shown though every map request was dropped"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
kill -s TERM "$game_pid"
ends "the window never shown, the game running on"
stop_dropper
echo "A game started while its window manager starts is shown once asked again, and ends on TERM"
