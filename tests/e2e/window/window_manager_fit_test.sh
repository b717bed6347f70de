#!/usr/bin/env bash
# The built game under a window manager (openbox, which frames a window and puts the frame's
# corner where the window asked to be) on a virtual X server whose screen has no room for a
# 1280x800 window and its frame: the game fits its window inside the screen, frame and all,
# keeping the canvas's aspect, and the screen shows the whole canvas: the title menu at the
# window's scale and each corner of the canvas on the screen. A window made another shape from
# outside afterwards is left so, the whole canvas shown within it, and closing the window ends
# the game with status 0.
#
# usage: window_manager_fit_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE SCREEN [START]
# SCREEN is the virtual screen's size, WxH. START is how the window comes to be windowed: with
# nothing stored (the default), with full screen stored off ("stored-off"), or with nothing
# stored on a screen too small for the canvas, where the game starts in full screen, and then
# switched off in the settings menu ("switched-off").
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
screen=$4
start=${5:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-wmfit.XXXXXX")
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
# shellcheck source=framed_window.sh
source "$(dirname "$0")/framed_window.sh"
start_window_manager
screen_w=${screen%x*}
screen_h=${screen#*x}

if [ "$start" = stored-off ]; then
  mkdir -p "$(dirname "$store")"
  echo '{"fullscreen": false}' >"$store"
fi
start_game

if [ "$start" = switched-off ]; then
  settle
  [ "${w}x$h" = "$screen" ] ||
    fail "with nothing stored the game did not start in full screen on the $screen screen: ${w}x$h"
  # The settings menu, then its full-screen line once: it reads on, as the screen is, so one
  # press leaves full screen.
  click 410 456
  click 410 432
  stored '"fullscreen":false' 30
fi

# The window is framed and fitted once the game runs, before the logo gives way to the title
# menu; switched off, once it has left full screen, which comes a moment after the store.
inside() {
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] &&
    [ $((y + h)) -le "$screen_h" ]
}
settle_until inside 30 ||
  fail "the ${w}x$h window at $x,$y reaches past the edge of the $screen screen"
# Kept to the canvas's aspect: the height within a pixel of what the width gives.
error=$((w * 800 - h * 1280))
[ "${error#-}" -lt 1280 ] || fail "the ${w}x$h window does not keep the canvas's 1280x800 aspect"
# Fitted, not shrunk beyond what the frame needs.
[ $((h * 10)) -ge $((screen_h * 9)) ] ||
  fail "the ${w}x$h window takes less than nine tenths of the $screen screen's height"
corners_shown
fitted="${w}x$h at $x,$y"

# Made another shape from outside afterwards, the window keeps it, and shows the canvas whole
# within it, unstretched: black below it.
xdotool windowsize "$window" 1000 700
for _ in $(seq 100); do
  place
  [ "${w}x$h" = 1000x700 ] && break
  sleep 0.1
done
settle
[ "${w}x$h" = 1000x700 ] || fail "the window made 1000x700 from outside became ${w}x$h"
corners_shown
below=$(on_screen 640,850)
"$probe" root "$below" >"$work/below.txt" || fail "the screen could not be probed"
read -r r g b < <(channels "$work/below.txt" "$below") ||
  fail "below the canvas in the 1000x700 window lies past the screen's edge"
[ "$r" -le 16 ] && [ "$g" -le 16 ] && [ "$b" -le 16 ] ||
  fail "the canvas is stretched to the 1000x700 window: $(tail -n 1 "$work/below.txt")"

close_game
echo "On a $screen screen under openbox the game's window is fitted as $fitted and shows the whole canvas, there and at 1000x700"
