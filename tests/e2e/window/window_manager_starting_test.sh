#!/usr/bin/env bash
# The built game started while a window manager starts, played by a stand-in manager that drops
# the map requests of its first seconds, or every one. The game never waits for ever on its
# window: one whose request was dropped is asked for again, at a calm pace, until it is shown;
# one never shown leaves a game that runs on; and TERM ends the game within two seconds, during
# the start as later.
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

# Starts the stand-in manager, dropping map requests for the seconds given (every one without),
# and waits until it holds the screen.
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
# Sends the game the signal given and expects it to end within two seconds, with status 0.
ends_on() {
  local signal=$1 status=0
  kill -s "$signal" "$game_pid"
  for _ in $(seq 20); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 2 s of $signal ($2)"
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended on $signal with status $status ($2)"
}

echo "the manager drops the map requests of its first 3 s"
start_dropper 3
started=$SECONDS
start_game
[ $((SECONDS - started)) -le 20 ] || fail "the window was shown $((SECONDS - started)) s after the start"
grep -q '^dropped ' "$work/dropper.log" || fail "no map request was dropped: $(cat "$work/dropper.log")"
grep -q '^mapped ' "$work/dropper.log" || fail "no map request was carried out"
ends_on TERM "the window shown"
stop_dropper

echo "the manager drops every map request; TERM as the window is made"
start_dropper
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 300); do
  xdotool search --name "Wrenfold: Sundercove" >/dev/null 2>&1 && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
  sleep 0.02
done
ends_on TERM "the window never shown, during the start"
stop_dropper

echo "the manager drops every map request; the game runs on, unseen"
start_dropper
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
stored '"lastVersionPlayed"' 60
asked=$(dropped)
sleep 5
xdotool search --onlyvisible --name "Wrenfold: Sundercove" >/dev/null 2>&1 &&
  fail "a window was shown though every map request was dropped"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
more=$(($(dropped) - asked))
[ "$more" -ge 3 ] && [ "$more" -le 7 ] ||
  fail "the game asked $more times in 5 s for its window to be shown, not once a second"
ends_on TERM "the window never shown, the game running on"
stop_dropper
echo "A game started while its window manager starts is shown once asked again, and ends on TERM"
