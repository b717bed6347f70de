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
start_window_manager
screen_w=${screen%x*}
screen_h=${screen#*x}

if [ "$start" = stored-off ]; then
  mkdir -p "$(dirname "$store")"
  echo '{"fullscreen": false}' >"$store"
fi
start_game

# Sets x, y, w and h to where the window's client area lies on the screen.
place() {
  local at
  at=$("$probe" --place "$window") || fail "the window's place could not be asked"
  read -r x y w h < <(tr ',x' '  ' <<<"$at")
}
# The screen points that show the canvas points given, as the stage lays the canvas out in the
# window: scaled to fit, keeping its aspect, centred across the window, at its top.
on_screen() {
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" 'BEGIN {
    s = w / 1280 < h / 800 ? w / 1280 : h / 800
    for (i = 1; i < ARGC; ++i) {
      split(ARGV[i], p, ",")
      printf "%d,%d\n", x + (w - 1280 * s) / 2 + p[1] * s, y + p[2] * s
    }
  }' "$@"
}
# Whether every point given shows something other than black, the colour around the canvas.
not_black() {
  local file=$1 point r g b
  shift
  for point in "$@"; do
    read -r r g b < <(channels "$file" "$point") || return 1
    [ "$r" -gt 16 ] || [ "$g" -gt 16 ] || [ "$b" -gt 16 ] || return 1
  done
}

# Waits, up to 90 s, until the window has stayed in one place over two probes and the screen
# shows the title's letters (shared points) where the window's scale puts them; sets x, y, w, h.
settle() {
  local previous="" deadline=$((SECONDS + 90))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    place
    mapfile -t letters < <(on_screen "${title[@]}")
    "$probe" root "${letters[@]}" >"$work/title.txt" || fail "the screen could not be probed"
    [ "$previous" = "$x,$y ${w}x$h" ] && light "$work/title.txt" "${letters[@]}" && return 0
    previous="$x,$y ${w}x$h"
    sleep 0.3
  done
  fail "the title menu did not show at the ${w}x$h window's scale at $x,$y within 90 s"
}
# Fails unless the screen shows each corner of the canvas, two canvas pixels in: on the screen,
# and the canvas's own, not the black around it.
corners_shown() {
  mapfile -t corners < <(on_screen 2,2 1277,2 2,797 1277,797)
  "$probe" root "${corners[@]}" >"$work/corners.txt" || fail "the screen could not be probed"
  local seen
  seen=$(tail -n +3 "$work/corners.txt" | tr '\n' ' ')
  grep -q " outside$" "$work/corners.txt" &&
    fail "a corner of the canvas in the ${w}x$h window lies past the screen's edge: $seen"
  not_black "$work/corners.txt" "${corners[@]}" ||
    fail "a corner of the canvas in the ${w}x$h window shows black on the screen: $seen"
}

# A click at a canvas pixel; clicks reach the game in order, each screen shown as it is handled.
click() {
  local at
  at=$(on_screen "$1,$2")
  xdotool mousemove "${at%,*}" "${at#*,}" click 1
  sleep 0.5
}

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

# The window is framed and fitted once the game runs, before the logo gives way to the title menu.
settle
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] &&
  [ $((y + h)) -le "$screen_h" ] ||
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
