#!/usr/bin/env bash
# The built game with full screen stored on, its window shown where no window manager takes it
# up. Shown by the display server once the stand-in that dropped its first requests has gone, the
# window is judged as held by no manager: the game lays out for the window it has, stores nothing,
# and the settings menu's entry, which tells what the window is, asks for full screen at one
# press, which is refused, told and stored. Shown by a stand-in that names itself the screen's
# manager yet takes no window up, nothing is taken as a switch of the manager's, and the store
# keeps full screen on.
#
# usage: unheld_window_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE MAP-DROPPER
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
dropper=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-unheld.XXXXXX")
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
# shellcheck source=framed_window.sh
source "$(dirname "$0")/framed_window.sh"

JUDGED="no window manager has taken the window up"
# The title's points (shared) are dimmed under the dialog that tells of the refused full screen.
dialog_shown() { dimmed "$1" "${title[@]}"; }
points=("${title[@]}")

# Starts the stand-in, given its arguments, and the game after it with full screen stored on.
start_with_dropper() {
  rm -rf "$XDG_DATA_HOME"
  mkdir -p "$(dirname "$store")"
  echo '{"fullscreen": true}' >"$store"
  rm -f "$work/dropper-ready"
  "$dropper" "$work/dropper-ready" "$@" >"$work/dropper.log" 2>&1 &
  wm_pid=$!
  ready_within "$work/dropper-ready" "$wm_pid" 10 ||
    fail "the stand-in manager did not start: $(cat "$work/dropper.log")"
  "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
  stored '"lastVersionPlayed"' 60
}
stop_dropper() {
  kill "$wm_pid"
  wait "$wm_pid" || true
  wm_pid=""
}
# Waits, up to 60 s, until the game says it judged its window held by no manager.
judged() {
  for _ in $(seq 600); do
    grep -q "$JUDGED" "$work/game.log" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "the game did not judge its window held by no manager within 60 s"
}
holds() {
  grep -qF -- "$1" "$store" || fail "the settings do not hold $1 ($2): $(cat "$store")"
}

echo "shown by the display server after the game's start"
# Hidden through the start, so the start's full screen is asked of a window not yet shown.
start_with_dropper
stop_dropper
judged
find_window 60
holds '"fullscreen":true' "judged held by no manager"
probe_until "$work/menu.txt" 90 title_shown || fail "the title menu did not show within 90 s"
# The settings menu, then its full-screen line once: it reads off, as the window is, so one press
# asks for full screen, which no manager carries out.
place
click 410 456
click 410 432
probe_until "$work/told.txt" 60 dialog_shown ||
  fail "no dialog told of the refused full screen after the press"
stored '"fullscreen":false' 30
close_game

echo "shown by a stand-in manager that takes no window up"
start_with_dropper --announced
judged
find_window 60
# Past the time the game gives a manager to carry out a switch, had it taken this one as a manager
# that left full screen.
sleep 8
grep -q "switched full screen" "$work/game.log" &&
  fail "the game followed a manager that never took its window up: $(grep "switched full screen" "$work/game.log")"
holds '"fullscreen":true' "shown by a manager that took nothing up"
close_game
stop_dropper
echo "A window no manager takes up keeps the stored full screen, and the menu tells what the window is"
