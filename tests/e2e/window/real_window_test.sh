#!/usr/bin/env bash
# The built game in a real window on a virtual X server, driven only by real key and mouse
# events: past the logo, stories turned off in the settings menu, a first play, back to the menu,
# the level select, and level 0 solved with its committed solution; closing the window must end
# the program with status 0 and leave level 0 stored with three sparks.
#
# usage: real_window_test.sh GAME CLOSE-WINDOW-HELPER SOURCE-DIR WINDOW-PROBE FRAME-WAIT
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
source_dir=$3
probe=$4
frame_wait=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-window.XXXXXX")
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

# A grid over the canvas but the title menu's figures, whose fading never settles, with points on
# the house of the home button that the level select and the puzzle screen show.
home=(88,112 96,112)
points=("${home[@]}")
for y in $(seq 20 40 780); do
  for x in $(seq 20 40 1260); do
    [ "$x" -ge 800 ] && [ "$y" -ge 240 ] || points+=("$x,$y")
  done
done

# What is to be seen after each step of the way, checked on a probe of the window.
changed() { [ "$(differing "$before" "$1")" -ge "$change" ]; }
board_shown() { light "$1" "${home[@]}" && ! light "$1" "${title[@]}" && changed "$1"; }
# Waits for the check, taking the probe that shows it as the next step's picture before.
see() {
  probe_until "$work/seen.txt" "$2" "$1" || fail "$3 did not show within $2 s"
  cp "$work/seen.txt" "$before"
}
before="$work/before.txt"
change=$((${#points[@]} / 10))

"$game" >"$work/game.log" 2>&1 &
game_pid=$!

# A click at canvas pixels, which are the window's own at this size.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.5
}

# Looked for once the game has started.
stored '"lastVersionPlayed"' 60
find_window 60
xdotool mousemove --window "$window" 640 400
xdotool windowfocus --sync "$window" || true

# The logo skipped; in the settings menu the story switched off; back to the main menu. Keys
# and clicks reach the game in order, so only what a screen shows after some time, or after
# loading, is waited for.
key Escape
see title_shown 90 "the title menu"
click 410 456
click 410 474
stored '"showStory":false' 30
key Escape

# The first play starts level 0 at once; Escape leaves it for the menu, whose play now opens the
# level select on level 0.
click 410 350
stored '"lastLevelPlayed":0' 60
see board_shown 90 "level 0, played first,"
key Escape
see title_shown 90 "the title menu, back from level 0,"
click 410 350
see board_shown 90 "the level select"
key Return
see board_shown 90 "level 0, from the level select,"

# The committed solution by keys: Space hands the move to the other character (level 0 has two,
# Vud first), Shift gives a move its power. A move's key waits in the game until the character
# stands still, and a second key would take its place, so each key waits until the game has drawn
# 60 frames since the last. A frame runs the steps the clock gives, up to ten, and frames come at
# most 60 a second, so 60 frames run at least 50 steps however busy the machine: a move takes 17.
current=Vud
while read -r who where power; do
  [ -z "$who" ] || [ "${who:0:1}" = "#" ] && continue
  if [ "$who" != "$current" ]; then
    key space
    current=$who
  fi
  case $where in
    up) arrow=Up ;;
    down) arrow=Down ;;
    left) arrow=Left ;;
    right) arrow=Right ;;
    *) fail "a move without a direction: $who $where" ;;
  esac
  if [ -n "${power:-}" ]; then
    xdotool keydown shift key "$arrow" keyup shift
  else
    xdotool key "$arrow"
  fi
  "$frame_wait" "$window" 60 120 ||
    fail "the game did not draw 60 frames within 120 s of the move $who $where"
done <"$source_dir/src/levels/solutions/00.txt"
stored '"levelStatus":[3' 60

# Closing the window ends the program, with success.
sleep 1
close_game
grep -qF '"levelStatus":[3' "$store" || fail "level 0 is not stored with three sparks"
echo "Level 0 solved in a real window; the game closed with status 0"
