# Shared by the real-window tests (sourced): a virtual X server of 1600x1000 (or $screen, WxH)
# with no window manager, the game's settings under a temporary home, and the helpers to drive it.
# Expects $work (a fresh folder) and defines skip, fail, cleanup, stored, logged, key, find_window
# (which sets $window), sessions, started, start_game (given $game), close_game (given
# $close_window), start_window_manager, ready_within, title_menu_grid, and for the tests that look
# at the window (given $probe and the points in $points) differing, light, dimmed and probe_until.
# xdotool, wmctrl, xprop and xwininfo are called through x_client, which tries again while they
# cannot open the display.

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
wm_pid=""
# Ends what the test started, each given TERM and, if still running 10 s later, KILL, and waits
# for it: a game still ending would write into the folder as it is removed, and a server or
# manager left behind would outlive the test.
cleanup() {
  local pid
  for pid in $game_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $game_pid $wm_pid $xvfb_pid; do
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# By default a screen larger than the canvas, so the game opens a 1280x800 window of canvas pixels.
# Without -noreset the server resets whenever its last client leaves, and closes every connection
# made meanwhile: a helper or a game started as another program ends could not open the display.
screen=${screen:-1600x1000}
Xvfb -displayfd 3 -noreset -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
# The server writes its display number once it takes connections; a loaded machine takes seconds.
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || skip "no X server could be started: $(tail -n 3 "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# Runs an X client, trying it again for up to 30 s while it cannot open the display, as the
# window helpers do; any other failure is its own at once. Its output passes through as it is,
# its error output once it has ended.
x_client() {
  local deadline=$((SECONDS + 30)) status error
  type -P "$1" >/dev/null || {
    echo "$1 is not installed (scripts/deps.sh installs it)" >&2
    return 127
  }
  while :; do
    status=0
    { error=$(command "$@" 2>&1 1>&3 3>&-); } 3>&1 || status=$?
    if [ "$status" -eq 0 ] || [ "$SECONDS" -ge "$deadline" ] ||
      ! grep -qi "open display" <<<"$error"; then
      [ -z "$error" ] || printf '%s\n' "$error" >&2
      return "$status"
    fi
    sleep 0.1
  done
}
xdotool() { x_client xdotool "$@"; }
wmctrl() { x_client wmctrl "$@"; }
xprop() { x_client xprop "$@"; }
xwininfo() { x_client xwininfo "$@"; }

# The game's own settings folder under the temporary home; no sound device is needed.
export HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
mkdir -p "$HOME"
store="$XDG_DATA_HOME/Vantrel Games/wrenfold/WrenfoldSundercoveSettings.json"

# Starts openbox, a window manager that frames windows and places them as they ask, with its
# packaged settings, and waits until it manages the screen.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is not installed (scripts/deps.sh installs it)"
  XDG_CONFIG_HOME="$work/config" openbox --sm-disable --startup "touch '$work/wm-ready'" \
    >"$work/wm.log" 2>&1 &
  wm_pid=$!
  ready_within "$work/wm-ready" "$wm_pid" 30 ||
    fail "openbox did not start within 30 s: $(tail -n 3 "$work/wm.log")"
}
# Waits, up to the seconds given, until the file given is there; false when the process given
# ends first or the time runs out.
ready_within() {
  local file=$1 pid=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    [ -f "$file" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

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
# Waits until the game's log holds the text, up to the seconds given.
logged() {
  for _ in $(seq $(($2 * 10))); do
    grep -qF -- "$1" "$work/game.log" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it logged: $1"
    sleep 0.1
  done
  fail "the game did not log within $2 s: $1"
}
# Sets window to the game's visible window, looked for again and again up to the seconds given:
# the first window may give way to one for the renderer, and a search that meets a window as it
# goes fails.
find_window() {
  window=""
  for _ in $(seq $(($1 * 5))); do
    window=$(xdotool search --onlyvisible --name "Wrenfold: Sundercove" 2>/dev/null | head -n 1) ||
      true
    [ -n "$window" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.2
  done
  fail "no game window appeared"
}
# How many sessions the stored settings count, 0 before any.
sessions() {
  local count
  count=$(grep -o '"sessionNumber":[0-9]*' "$store" 2>/dev/null | head -n 1 | cut -d: -f2) || true
  echo "${count:-0}"
}
# Waits, up to 60 s, until the settings count a session more than the number given: the game's
# start stores what it sets in one write as it ends, its session counted. A store an earlier start
# wrote holds every other key already, so nothing else tells this start's write from that one.
started() {
  for _ in $(seq 600); do
    [ "$(sessions)" -gt "$1" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "the settings never counted the game's start"
}
# Starts the game (given $game) with its output in game.log and sets $window once it is up. The
# window is looked for once the game has started: the first may give way to one for the renderer.
start_game() {
  local before
  before=$(sessions)
  "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
  started "$before"
  find_window 60
}
# Closes the game's window and expects the game to end with status 0 within 15 s.
close_game() {
  "$close_window" "$window" || fail "the close request could not be sent"
  for _ in $(seq 150); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its window was closed"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
key() {
  xdotool key --delay 80 "$@"
  sleep 0.3
}

# Sets points to a grid over the title lettering, the menu and the sky beside them, well inside
# the canvas and clear of the animated figures.
title_menu_grid() {
  points=()
  for y in $(seq 60 40 700); do
    for x in $(seq 60 40 700); do
      points+=("$x,$y")
    done
  done
}

# How many of the probed points differ between two probes of the window.
differing() {
  diff <(tail -n +3 "$1") <(tail -n +3 "$2") | grep -c '^<' || true
}

# The red, green and blue of a point in a probe, as three numbers.
channels() {
  local colour
  colour=$(grep -m 1 "^$2 " "$1" | cut -d ' ' -f 2)
  [ ${#colour} -eq 6 ] || return 1
  echo $((0x${colour:0:2})) $((0x${colour:2:2})) $((0x${colour:4:2}))
}

# Whether every point given shows a light colour in the probe: each channel 192 or more.
light() {
  local file=$1 point r g b
  shift
  for point in "$@"; do
    read -r r g b < <(channels "$file" "$point") || return 1
    [ "$r" -ge 192 ] && [ "$g" -ge 192 ] && [ "$b" -ge 192 ] || return 1
  done
}

# Whether every point given shows a light colour dimmed: each channel below 160, yet not black.
dimmed() {
  local file=$1 point r g b
  shift
  for point in "$@"; do
    read -r r g b < <(channels "$file" "$point") || return 1
    [ "$r" -lt 160 ] && [ "$g" -lt 160 ] && [ "$b" -lt 160 ] && [ $((r + g + b)) -ge 96 ] ||
      return 1
  done
}

# Points on the letters of the title, light on the title menu (the tests probe them too).
title=(340,220 380,220 500,220 580,220)
title_shown() { light "$1" "${title[@]}"; }

# Probes the window into the file until what it shows has settled (two probes in a row alike
# but for one point in twenty) and the check given (a command, handed the file) holds, up to the
# seconds given; false when the time runs out, with the last probe in the file. A busy machine
# can take many seconds to draw what a key asked for, and a picture still fading in or out is
# not yet what is to be seen.
probe_until() {
  local out=$1 seconds=$2 check=$3 previous="$work/previous-probe"
  local deadline=$((SECONDS + seconds))
  rm -f "$previous"
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    "$probe" "$window" "${points[@]}" >"$out" || fail "the window could not be probed"
    if [ -f "$previous" ] && [ "$(differing "$previous" "$out")" -le $((${#points[@]} / 20)) ] &&
      "$check" "$out"; then
      return 0
    fi
    cp "$out" "$previous"
    sleep 0.3
  done
  return 1
}
