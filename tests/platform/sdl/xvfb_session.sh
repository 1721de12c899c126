# Sourced by the window tests that run the game itself: a virtual X
# display (with a small window manager when asked, for full screen), a
# scratch folder holding copies of the shipped data, and helpers to start
# the game, find its window and wait for what it does: a window, a title,
# a trace line (the trace is written line by line in a window), a file, a
# picture, its end. Nothing waits a fixed time for something to happen, so
# the tests hold on a loaded machine.
# Expects: flonkard (the program), data (the shipped data folder) and
# needs (the further tools the test uses). FLONKARD_RUNNER, if set, is what
# runs the program here (wine, for the Windows build).
set -u
runner=${FLONKARD_RUNNER:-}
for tool in Xvfb xdotool xwininfo ${needs:-}; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
# The game's settings file, its screenshots and anything else it keeps
# for the player go here, never into the real home.
XDG_CONFIG_HOME=$work/config
HOME=$work/home
mkdir -p "$HOME"
unset XDG_PICTURES_DIR XDG_DATA_HOME
export XDG_CONFIG_HOME HOME
xvfb=
wm=
game=
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*"; exit 1; }

# wait_until SECONDS WHAT COMMAND...: runs the command every 50 ms until it
# succeeds; fails the test with WHAT after SECONDS.
wait_until() {
  limit=$1
  what=$2
  shift 2
  tries=$((limit * 20))
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "$what (waited ${limit} s)"
    sleep 0.05
  done
}

# traced FILE PATTERN: the trace has a line matching the pattern.
traced() { [ -f "$1" ] && grep -q -- "$2" "$1"; }
# keys_read FILE N: the game has read N keys.
keys_read() { [ -f "$1" ] && [ "$(grep -c '^[0-9]* key ' "$1")" -ge "$2" ]; }

# Xvfb picks a free display and names it once it is ready.
# start_display [WxH]: 1024x768 unless told.
start_display() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  wait_until 30 "Xvfb did not start" test -s "$work/display"
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
}

# The window manager is ready once it names itself on the root window.
start_window_manager() {
  evilwm >"$work/wm.log" 2>&1 &
  wm=$!
  wait_until 30 "evilwm did not start: $(cat "$work/wm.log")" \
    sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# A fresh folder of the shipped data, so that no run sees another's high scores.
data_folder() {
  rm -rf "$work/$1"
  mkdir -p "$work/$1"
  cp "$data"/* "$work/$1/"
}

# start_game FOLDER OPTION...: the game in its own data folder, its sound
# going to a file (or to the SDL audio driver named by audio_driver); sets
# game and window.
start_game() {
  folder=$work/$1
  shift
  (cd "$folder" && SDL_AUDIODRIVER=${audio_driver:-disk} SDL_DISKAUDIOFILE="$folder/audio.raw" \
    exec ${runner:+"$runner"} "$flonkard" "$@" >"$folder/game.log" 2>&1) &
  game=$!
  # This game's own window: the one of the game before may not be gone yet
  # (the X server takes its time over a client that has ended), and a key
  # sent there would be lost.
  window=$(timeout 30 xdotool search --sync --onlyvisible --all --pid "$game" \
    --name '^Grimpler and Flonkard$' | head -n 1)
  [ -n "$window" ] || fail "no window appeared: $(cat "$folder/game.log")"
  wait_until 30 "the window did not take the keyboard" timeout 5 xdotool windowfocus --sync "$window"
}

# key KEY...: real key events into the window. Told the window, xdotool
# sends each press and release through the X server's input while the
# window has the focus and straight to the window otherwise, choosing
# afresh each time: a key that ends the game or switches it to full screen
# moves the focus between its press and its release, and the X server then
# holds the key down for good, repeating it into whatever window comes
# next and swallowing the next press of it. Each key here goes one way,
# press and release alike.
key() {
  for k in "$@"; do
    if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; then
      xdotool key "$k" 2>/dev/null
    else
      xdotool key --window "$window" "$k" 2>/dev/null
    fi
  done
}
# read_key TRACE KEY...: each key into the window, waiting until the game
# has read it (of a key the game reads as two bytes, the first).
read_key() {
  trace=$1
  shift
  for k in "$@"; do
    before=$(grep -c '^[0-9]* key ' "$trace" 2>/dev/null)
    key "$k"
    wait_until 30 "the game did not read $k" keys_read "$trace" $((before + 1))
  done
}

# capture, then pixel X Y: the red of a pixel of the window as shown, 0..255.
capture() { import -window "$window" "$work/shot.png" || fail "could not capture the window"; }
pixel() { convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)]" info:; }
# pixels X Y X Y ...: their reds, separated by blanks.
pixels() {
  out=
  while [ $# -ge 2 ]; do out="$out$(pixel "$1" "$2") "; shift 2; done
  echo "$out"
}

fullscreen_state() {
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && echo full || echo windowed
}

title() { xdotool getwindowname "$window"; }
title_is() { [ "$(title)" = "$1" ]; }

size() {
  xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}
# shown SIZE STATE: the window is that size, full screen or windowed.
shown() { [ "$(size)" = "$1" ] && [ "$(fullscreen_state)" = "$2" ]; }

# picture_shows PIXELS X Y X Y ...: a capture of the window has these reds
# at those places (the picture is presented a moment after the window
# changes).
picture_shows() {
  wanted=$1
  shift
  capture 2>/dev/null && [ "$(pixels "$@")" = "$wanted" ]
}

game_ended() { ! kill -0 "$game" 2>/dev/null; }

# wait_for_end WHAT [SECONDS]: the game must end, within 30 s unless told
# (a loaded machine takes its time to close a window); sets code.
wait_for_end() {
  wait_until "${2:-30}" "the game did not end on $1" game_ended
  wait "$game"
  code=$?
  game=
}

# The same session replayed headless, in a data folder of its own.
replay_headless() {
  data_folder "$1"
  (cd "$work/$1" && ${runner:+"$runner"} "$flonkard" --headless --keys "$2" --trace "$work/$1/trace" \
    >/dev/null 2>&1)
}
