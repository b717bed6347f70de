#!/usr/bin/env bash
# The built game under a window manager (openbox) on a 1366x768 virtual screen, with full screen
# stored on, while the window manager itself takes the window out of full screen and back in (as
# a desktop shortcut or another program asks it to): the game stores each new state, its settings
# menu's full-screen entry reads it (one press switches the other way), a window left windowed
# is fitted inside the screen, frame and all, and the next start is as the window was left.
#
# usage: window_manager_full_screen_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-wmfull.XXXXXX")
screen=1366x768
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
# shellcheck source=framed_window.sh
source "$(dirname "$0")/framed_window.sh"
type -P wmctrl >/dev/null || fail "wmctrl is not installed (scripts/deps.sh installs it)"
start_window_manager

# Asks the window manager to add or remove the window's full-screen state.
manager() {
  echo "the window manager is asked to $1 full screen"
  wmctrl -i -r "$window" -b "$1,fullscreen" || fail "wmctrl could not ask for $1,fullscreen"
}
# Whether the settled window is windowed and lies inside the screen, frame and all (in $frame).
inside_with_frame() {
  local top bottom left right
  frame=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
  IFS=', ' read -r left right top bottom <<<"${frame:-0, 0, 0, 0}"
  [ "${w}x$h" != "$screen" ] && [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + w + right)) -le 1366 ] && [ $((y + h + bottom)) -le 768 ]
}
# Fails unless the window settles windowed and inside the screen, frame and all, within 30 s: the
# game asks for the fit of a window that has left full screen as it stores the switch, and the
# manager carries the fit out a moment later.
windowed_inside() {
  local frame
  if ! settle_until inside_with_frame 30; then
    [ "${w}x$h" != "$screen" ] || fail "the window still fills the screen ($1)"
    fail "the ${w}x$h window at $x,$y with its frame ($frame) reaches past the screen ($1)"
  fi
  corners_shown
}
# The settings menu's full-screen entry, in the title menu's settings.
press_full_screen_entry() {
  echo "the settings menu's full-screen entry is pressed"
  click 410 432
}

mkdir -p "$(dirname "$store")"
echo '{"fullscreen": true}' >"$store"
echo "the game starts"
start_game
full_screen_shown "started with full screen stored on"
settle

# Out of full screen by the window manager: stored off, fitted, and the entry reads off, so one
# press switches full screen on again.
manager remove
stored '"fullscreen":false' 30
windowed_inside "left full screen by the window manager"
click 410 456
press_full_screen_entry
stored '"fullscreen":true' 30
full_screen_shown "full screen switched on in the menu after the window manager left it"

# Into full screen by the window manager from a window: stored on, and the entry reads on, so one
# press leaves full screen.
press_full_screen_entry
stored '"fullscreen":false' 30
windowed_inside "left full screen in the menu"
manager add
stored '"fullscreen":true' 30
full_screen_shown "full screen by the window manager"
press_full_screen_entry
stored '"fullscreen":false' 30
windowed_inside "left full screen in the menu after the window manager switched it on"

# The next start is as the window manager left the window: in full screen, then windowed.
manager add
stored '"fullscreen":true' 30
close_game
echo "the game starts"
start_game
full_screen_shown "started after the window manager switched full screen on"
manager remove
stored '"fullscreen":false' 30
close_game
echo "the game starts"
start_game
windowed_inside "started after the window manager left full screen"
close_game
echo "Under openbox on a $screen screen the game follows the window manager out of and into full screen, in its store, its menu and its window"
