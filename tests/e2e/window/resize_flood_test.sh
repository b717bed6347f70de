#!/usr/bin/env bash
# The built game on a virtual X server that runs no window manager, every write of the game to the
# X server held back 20 ms (strace), so that a resize from outside can land between any two steps
# of a frame; once the title menu shows, its window is resized from outside two hundred times,
# 50 ms apart, between the largest size X allows and the canvas size. The window is never larger
# than the game says it keeps it to, which is within what its renderer can draw; the game lives
# on, takes the canvas size asked for after, and ends with status 0 when its window is closed.
# Resizes 5 ms apart meet fewer frames: the slowed game spends them on SDL's handling of the
# window's every change of size, two round trips to the X server each.
#
# usage: resize_flood_test.sh GAME CLOSE-WINDOW-HELPER WINDOW-PROBE RESIZE-FLOOD-HELPER
# Exits 77 (skipped) when no X server can be started or strace cannot trace here.
set -euo pipefail

game=$1
close_window=$2
probe=$3
flood=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-resize-flood.XXXXXX")
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

slowed=(strace -f -o /dev/null --seccomp-bpf -e trace=writev -e inject=writev:delay_enter=20000)
command -v strace >/dev/null || skip "strace is not installed (scripts/deps.sh installs it)"
"${slowed[@]}" true 2>"$work/strace.log" ||
  skip "strace cannot trace here: $(tail -n 1 "$work/strace.log")"

# strace holds on to fatal signals while it runs a program of its own, so the game itself is
# stopped; strace then ends with it.
stop_game() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$(cat "$work/game-pid" 2>/dev/null)" 2>/dev/null || true
    for _ in $(seq 100); do
      kill -0 "$game_pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  cleanup
}
trap stop_game EXIT

# The game's process notes its id before it becomes the game.
"${slowed[@]}" bash -c 'echo $$ >"$1" && exec "$2"' run-game "$work/game-pid" "$game" \
  >"$work/game.log" 2>&1 &
game_pid=$!
stored '"lastVersionPlayed"' 120
find_window 120
title_menu_grid
# The logo ends by itself.
probe_until "$work/menu.txt" 120 title_shown || fail "the title menu did not show within 120 s"

# Fails with the game's status when it has ended (a crash is 128 and its signal), saying when.
fail_if_ended() {
  kill -0 "$game_pid" 2>/dev/null && return 0
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  fail "the game ended with status $status $1"
}

flooded=0
timeout 240 "$flood" "$window" 200 50 32767x32767 1280x800 >"$work/flood.txt" 2>&1 ||
  flooded=$?
fail_if_ended "while its window was resized from outside: $(tr '\n' ' ' <"$work/flood.txt")"
[ "$flooded" -eq 0 ] && grep -qx "resized 200 times" "$work/flood.txt" ||
  fail "the resizes were not all made (status $flooded): $(tr '\n' ' ' <"$work/flood.txt")"

kept=$(sed -n 's/.*32767x32767 window is more than the renderer can draw, kept to \([0-9]*x[0-9]*\).*/\1/p' \
  "$work/game.log" | head -n 1)
[ -n "$kept" ] || fail "the game never said it kept a 32767x32767 window to a size it can draw"
largest=$(sed -n 's/^largest //p' "$work/flood.txt")
[ "${kept%x*}" -le 16384 ] && [ "${kept#*x}" -le 16384 ] ||
  fail "the game kept its window to $kept, more than its renderer's limit of 16384x16384"
[ "${largest%x*}" -le "${kept%x*}" ] && [ "${largest#*x}" -le "${kept#*x}" ] ||
  fail "the window was made $largest, more than the $kept the game keeps it to"

# Back to the canvas size, asked again while the window is not: a request for the size the window
# has makes no resize to hold, so a last one made while an earlier one still waited for the game
# reaches nobody. The game carries it out once it has shown the frame it may be drawing at the
# limit: with its writes slowed on a busy machine, minutes.
deadline=$((SECONDS + 360))
while [ "$SECONDS" -lt "$deadline" ]; do
  fail_if_ended "after its window was resized from outside"
  "$probe" "$window" | grep -qx "size 1280x800" && break
  "$flood" "$window" 1 0 1280x800 >"$work/back.txt" 2>&1 ||
    fail "the window could not be resized back: $(cat "$work/back.txt")"
  sleep 2
done
size=$("$probe" "$window" | head -n 1)
[ "$size" = "size 1280x800" ] || fail "the window did not end up at 1280x800 within 360 s: $size"

close_game
echo "Resized 200 times from outside with its writes slowed, the game kept its window to at most $largest (it keeps it to $kept), ended up at 1280x800 and closed with status 0"
