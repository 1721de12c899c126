# Sourced by the window tests that run the game itself: a virtual X
# display (with a small window manager when asked, for full screen), a
# scratch folder holding copies of the shipped data, and helpers to start
# the game, find its window and wait for its end.
# Expects: flonkard (the program), data (the shipped data folder) and
# needs (the further tools the test uses).
set -u
for tool in Xvfb xdotool xwininfo ${needs:-}; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
# The game's settings file goes here, never into the real home.
XDG_CONFIG_HOME=$work/config
export XDG_CONFIG_HOME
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

# Xvfb picks a free display and names it once it is ready.
# start_display [WxH]: 1024x768 unless told.
start_display() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
}

start_window_manager() {
  evilwm >"$work/wm.log" 2>&1 &
  wm=$!
  sleep 0.5
  kill -0 "$wm" 2>/dev/null || fail "evilwm did not start: $(cat "$work/wm.log")"
}

# A fresh folder of the shipped data, so that no run sees another's high scores.
data_folder() {
  rm -rf "$work/$1"
  mkdir -p "$work/$1"
  cp "$data"/* "$work/$1/"
}

# start_game FOLDER OPTION...: the game in its own data folder, its sound
# going to a file; sets game and window.
start_game() {
  folder=$work/$1
  shift
  (cd "$folder" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$folder/audio.raw" \
    exec "$flonkard" "$@" >"$folder/game.log" 2>&1) &
  game=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Grimpler and Flonkard$' |
    head -n 1)
  [ -n "$window" ] || fail "no window appeared: $(cat "$folder/game.log")"
  sleep 0.5
  xdotool windowfocus --sync "$window"
}

# key KEY [SECONDS]: a real key event into the window, then a pause.
key() {
  xdotool key --window "$window" "$1" 2>/dev/null
  sleep "${2:-0.3}"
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

size() {
  xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# wait_for_end WHAT: the game must end within 5 s; sets code.
wait_for_end() {
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "the game did not end on $1"
  wait "$game"
  code=$?
  game=
}

# The same session replayed headless, in a data folder of its own.
replay_headless() {
  data_folder "$1"
  (cd "$work/$1" && "$flonkard" --headless --keys "$2" --trace "$work/$1/trace" \
    >/dev/null 2>&1)
}
