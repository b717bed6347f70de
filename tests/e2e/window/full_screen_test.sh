#!/usr/bin/env bash
# The built game on a virtual X server that runs no window manager, so no switch to full screen
# is ever carried out: started in full screen, the game tells the player so over the dimmed title
# menu, and once that is answered it shows at chosen pixels what it shows when started windowed:
# it lays out for the window it has. The window also carries an icon of its own for the desktop.
#
# usage: full_screen_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE
# Exits 77 (skipped) when no X server can be started.
set -euo pipefail

game=$1
close_window=$2
probe=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-fullscreen.XXXXXX")
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

title_menu_grid

# The title's points (shared) are dimmed under a dialog.
dialog_shown() { dimmed "$1" "${title[@]}"; }
windowed_shown() { [ "$(differing "$work/windowed.txt" "$1")" -le $((${#points[@]} / 10)) ]; }

# Starts the game with the stored full-screen setting, waits for the title menu, writes what the
# probe tells of its window to the file and closes the window. Given a second file, the first
# holds the menu under the dialog, and the second the menu once the dialog is answered. No key
# hurries the logo on: one that came after it would answer the dialog.
probe_title_menu() {
  local fullscreen=$1 out=$2 answered=${3:-}
  rm -rf "$XDG_DATA_HOME"
  mkdir -p "$(dirname "$store")"
  echo "{\"fullscreen\": $fullscreen}" >"$store"
  start_game
  xdotool windowfocus --sync "$window" || true
  if [ -z "$answered" ]; then
    probe_until "$out" 90 title_shown || fail "the title menu did not show within 90 s"
  else
    probe_until "$out" 90 dialog_shown || fail "no dialog dimmed the title menu within 90 s"
    key Return
    # Checked below, with the number of points that differ, when it never comes.
    probe_until "$answered" 60 windowed_shown || true
  fi
  close_game
}

probe_title_menu false "$work/windowed.txt"
probe_title_menu true "$work/told.txt" "$work/full.txt"

for run in windowed full; do
  grep -qx "size 1280x800" "$work/$run.txt" || fail "the $run window is not 1280x800: $(head -n 1 "$work/$run.txt")"
  grep -qx "icon 128x128" "$work/$run.txt" || fail "the $run window has no 128x128 icon: $(sed -n 2p "$work/$run.txt")"
done
# The dialog dims the menu: nearly every point differs from the menu once the dialog is answered.
told=$(differing "$work/told.txt" "$work/full.txt")
[ "$told" -ge $((${#points[@]} * 9 / 10)) ] ||
  fail "only $told of ${#points[@]} points show a dialog over the menu after the refused full screen"
# A picture laid out for the screen's size is enlarged and cropped: nearly every point differs.
# The menu's own small animations may change a few.
differ=$(differing "$work/windowed.txt" "$work/full.txt")
[ "$differ" -le $((${#points[@]} / 10)) ] ||
  fail "$differ of ${#points[@]} points differ between the windowed and the full-screen start"
echo "Started in full screen without a window manager, the game says so ($told of ${#points[@]} points under the dialog) and lays out for its window ($differ of ${#points[@]} points differ)"
