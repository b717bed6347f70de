#!/usr/bin/env bash
# The built game started on a bare 1366x768 virtual screen, and a window manager (openbox) that
# starts only well after the game has shown its window and judged it held by no manager: the game
# meets it as one that took the window up at once. With full screen stored on, the window comes
# up in full screen and the store keeps it on; with it stored off, the window is fitted inside
# the screen, frame and all, and the store keeps it off.
#
# usage: late_manager_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-latewm.XXXXXX")
screen=1366x768
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
# shellcheck source=framed_window.sh
source "$(dirname "$0")/framed_window.sh"

# The dialog that tells of the refused full screen dims the title's points (shared).
dialog_shown() { dimmed "$1" "${title[@]}"; }
points=("${title[@]}")

# Starts the game with full screen stored as given on the bare screen, waits until it has judged
# its window held by no manager and shows the title menu, under that dialog where full screen was
# stored, then starts openbox.
start_late() {
  local fullscreen=$1
  rm -rf "$XDG_DATA_HOME"
  mkdir -p "$(dirname "$store")"
  echo "{\"fullscreen\": $fullscreen}" >"$store"
  start_game
  logged "no window manager has taken the window up" 60
  if [ "$fullscreen" = true ]; then
    probe_until "$work/told.txt" 90 dialog_shown ||
      fail "no dialog told of the refused full screen within 90 s"
  else
    settle
  fi
  rm -f "$work/wm-ready"
  start_window_manager
}
stop_late() {
  close_game
  kill "$wm_pid"
  wait "$wm_pid" || true
  wm_pid=""
}
# Fails unless the store holds the JSON fragment given.
holds() {
  grep -qF -- "$1" "$store" || fail "the settings do not hold $1 ($2): $(cat "$store")"
}

echo "full screen stored on"
start_late true
full_screen_shown "openbox started late"
holds '"fullscreen":true' "full screen asked of the late manager"
# Past the time the game gives a manager to carry out a switch.
sleep 5
full_screen_shown "5 s later"
holds '"fullscreen":true' "5 s later"
stop_late

echo "full screen stored off"
start_late false
# Openbox frames the window where it stood, its bottom past the screen's: the game fits it.
logged "is fitted to the usable" 30
# The game says so as it asks for the fit, which openbox carries out a moment later.
inside() { [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1366 ] && [ $((y + h)) -le 768 ]; }
settle_until inside 30 ||
  fail "the ${w}x$h window at $x,$y reaches past the edge of the $screen screen"
corners_shown
holds '"fullscreen":false' "windowed under the late manager"
stop_late
echo "A window manager that starts late is met as one that came at once: full screen as stored, or a window fitted inside the screen"
