# Shared by the real-window tests under a window manager (sourced after virtual_display.sh): where
# the game's window lies on the screen, where the canvas shows within it, and clicks on it.
# Expects $probe, $window and $screen; defines place (which sets x, y, w and h), on_screen,
# not_black, settle, settle_until, corners_shown, full_screen_shown and click.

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
# Settles the window again and again until the check given (a command) holds of where it lies,
# up to the seconds given; false when the time runs out, x, y, w and h where it last settled. A
# window the game or its manager is about to move or resize can stay put over two probes on a
# busy machine.
settle_until() {
  local check=$1 deadline=$((SECONDS + $2))
  while :; do
    settle
    "$check" && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.3
  done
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
# Waits, up to 30 s, until the window fills the screen.
full_screen_shown() {
  for _ in $(seq 300); do
    place
    [ "${w}x$h" = "$screen" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "the window did not fill the $screen screen: ${w}x$h at $x,$y ($1)"
}

# A click at a canvas pixel; clicks reach the game in order, each screen shown as it is handled.
click() {
  local at
  at=$(on_screen "$1,$2")
  xdotool mousemove "${at%,*}" "${at#*,}" click 1
  sleep 0.5
}
