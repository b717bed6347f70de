#!/usr/bin/env bash
# The built game on a virtual X server that runs no window manager, its window resized from
# outside to the largest size X allows, more than the renderer can draw: the game keeps the window
# within what its renderer can draw, says so in its log, draws a frame of that size, and plays on
# once the window is brought back to the canvas size: the title menu is drawn again, a click on its
# play draws the first level over it, and closing the window ends the game with status 0.
#
# usage: largest_window_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-largest.XXXXXX")
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

title_menu_grid

# Waits until the probe says the window has the size, up to the seconds given.
window_size() {
  local size=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while its window was to become $size"
    "$probe" "$window" | grep -qx "size $size" && return 0
    sleep 0.1
  done
  fail "the window never became $size: $("$probe" "$window" | head -n 1)"
}

start_game
xdotool windowfocus --sync "$window" || true
# The logo ends by itself; the menu is probed once it has settled.
probe_until "$work/menu.txt" 90 title_shown || fail "the title menu did not show within 90 s"

xdotool windowsize "$window" 32767 32767
for _ in $(seq 900); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    fail "the game ended with status $status when its window was made 32767x32767"
  fi
  grep -q "window is more than the renderer can draw" "$work/game.log" && break
  sleep 0.1
done
kept=$(sed -n 's/.*32767x32767 window is more than the renderer can draw, kept to \([0-9]*x[0-9]*\).*/\1/p' \
  "$work/game.log" | head -n 1)
[ -n "$kept" ] || fail "the game did not say it kept the 32767x32767 window to a size it can draw" \
  "within 90 s; the window: $("$probe" "$window" | head -n 1)"
window_size "$kept" 10

# How many of the points show another colour in two probes of the same points, however placed.
differing_colours() {
  paste -d ' ' <(tail -n +3 "$1" | cut -d ' ' -f 2) <(tail -n +3 "$2" | cut -d ' ' -f 2) |
    awk '$1 != $2' | wc -l
}
# The window reaches past the screen's edge, where it cannot be read itself: its points are read
# off the screen, where the window lies.
place=$("$probe" --place "$window") || fail "the window's place could not be probed"
left=${place%%,*}
top=${place#*,}
top=${top%% *}
on_screen=()
for point in "${points[@]}"; do
  on_screen+=("$((${point%,*} + left)),$((${point#*,} + top))")
done
# The frame of the window at the limit shows the canvas scaled up: the menu's points change.
drawn=0
for _ in $(seq 240); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended while its window was at $kept"
  "$probe" root "${on_screen[@]}" >"$work/kept.txt" || fail "the screen could not be probed"
  drawn=$(differing_colours "$work/menu.txt" "$work/kept.txt")
  [ "$drawn" -ge $((${#points[@]} / 4)) ] && break
  sleep 0.5
done
[ "$drawn" -ge $((${#points[@]} / 4)) ] ||
  fail "no frame was drawn at $kept within 120 s: $drawn of ${#points[@]} points changed"

# Back to the canvas size. No manager is there to paint the window: it shows what it showed at the
# limit, or nothing, until the game draws again, so the title menu is seen only in a frame drawn
# since. The game carries out the resize once its frame at the limit is drawn.
xdotool windowsize "$window" 1280 800
window_size 1280x800 120
# How many colours a probe file shows.
colours() {
  tail -n +3 "$1" | cut -d' ' -f2 | sort -u | wc -l
}
same=no
for _ in $(seq 180); do
  "$probe" "$window" "${points[@]}" >"$work/again.txt" || fail "the window could not be probed"
  [ "$(differing "$work/menu.txt" "$work/again.txt")" -le $((${#points[@]} / 10)) ] && same=yes && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended after its window was kept within the limit"
  sleep 0.5
done
[ "$same" = yes ] || fail "the title menu was not drawn again at 1280x800"
# The play click starts the first level, which covers the menu with a picture of its own.
xdotool mousemove --window "$window" 410 350 click 1
changed=0
colours=0
for _ in $(seq 300); do
  sleep 0.2
  "$probe" "$window" "${points[@]}" >"$work/after.txt" || fail "the window could not be probed"
  changed=$(differing "$work/menu.txt" "$work/after.txt")
  colours=$(colours "$work/after.txt")
  [ "$changed" -ge $((${#points[@]} / 2)) ] && [ "$colours" -ge 10 ] && break
done
[ "$changed" -ge $((${#points[@]} / 2)) ] && [ "$colours" -ge 10 ] ||
  fail "$changed of ${#points[@]} points changed, in $colours colours, after the play click"

close_game
echo "Resized to 32767x32767, the game kept its window to $kept, drew a frame of that size ($drawn of ${#points[@]} points changed), drew on ($changed of ${#points[@]} points changed by the play click) and closed with status 0"
