# Shared by the real-window tests (sourced): a virtual X server of 1600x1000 with no window
# manager, the game's settings under a temporary home, and the helpers to drive it.
# Expects $work (a fresh folder) and defines skip, fail, cleanup, stored, key.

skip() {
  echo "SKIPPED: $*"
  rm -rf "$work"
  exit 77
}
fail() {
  echo "FAILED: $*"
  [ -f "$work/game.log" ] && { echo "--- the game's output:"; cat "$work/game.log"; }
  exit 1
}

command -v Xvfb >/dev/null || skip "no X server could be started: Xvfb is not installed (scripts/deps.sh installs it)"
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/deps.sh installs it)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A screen larger than the canvas, so the game opens a 1280x800 window of canvas pixels.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || skip "no X server could be started: $(tail -n 3 "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# The game's own settings folder under the temporary home; no sound device is needed.
export HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
mkdir -p "$HOME"
store="$XDG_DATA_HOME/Vantrel Games/wrenfold/WrenfoldSundercoveSettings.json"

# Waits until the stored settings hold the text (a JSON fragment), up to the seconds given.
stored() {
  local text=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    grep -qF -- "$text" "$store" 2>/dev/null && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "the settings never held $text"
}
key() {
  xdotool key --delay 80 "$@"
  sleep 0.3
}
