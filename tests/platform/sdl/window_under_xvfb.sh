#!/bin/sh
# The window on a virtual X display: it opens at the size the desktop
# allows, shows the screen with crisp rows, takes keys typed into it, and
# ends when the probe reads ESC. Usage: window_under_xvfb.sh WINDOW_PROBE
set -u
# The session's helpers start "the game"; here that is the probe, which
# needs no data files.
flonkard=$1
needs="import convert"
. "$(dirname "$0")/xvfb_session.sh"

start_display
mkdir -p "$work/probe"
start_game probe --trace "$work/trace" --window 933x700

# At 933x700 each EGA row is shown twice.
size=$(size)
[ "$size" = "933x700" ] || fail "window is $size, not 933x700"

# The light grey frame's top line is EGA row 0: exactly window rows 0 and 1.
wait_until 30 "the frame's top line is not two crisp rows" \
  picture_shows "170 170 0 " 466 0 466 1 466 2
grey=$(convert "$work/shot.png" -fill black +opaque 'rgb(170,170,170)' -fill white \
  -opaque 'rgb(170,170,170)' -format '%[fx:int(mean*w*h)]' info:)
[ "$grey" -gt 3000 ] || fail "only $grey light grey pixels: the screen is not shown"

# A resized window keeps the picture's shape and rows, centred, with black
# bars beside it.
xdotool windowsize "$window" 1000 700
wait_until 30 "the resized window does not show the picture 933 wide at x=33" \
  picture_shows "0 170 170 0 0 " 20 0 33 0 965 1 966 0 500 2

read_key "$work/trace" a shift+a Up KP_Left KP_Decimal space F6
# xdotool types a character outside the keymap by mapping a spare key code
# for a moment; one character at a time, so the second mapping cannot
# overtake the first, and the mapping held for xdotool's keystroke delay,
# so that a busy game still finds it when it looks the key up.
for char in é £; do
  before=$(grep -c '^[0-9]* key ' "$work/trace")
  xdotool type --delay 300 --window "$window" "$char"
  wait_until 30 "the game did not read $char" keys_read "$work/trace" $((before + 1))
done
key Escape  # the window may be gone before the key is up

wait_for_end ESC
[ "$code" = 0 ] || fail "exit code $code: $(cat "$work/probe/game.log")"
keys=$(awk '$2 == "key" { printf "%s ", $3 }' "$work/trace")
[ "$keys" = "97 65 0 72 0 75 46 32 0 64 130 156 27 " ] || fail "keys reached the game as: $keys"
echo "window $size, $grey light grey pixels, keys $keys"

# Ctrl-C in the window is Ctrl-Break: exit code 255.
start_game probe
key ctrl+c
wait_for_end Ctrl-C
[ "$code" = 255 ] || fail "Ctrl-C gave exit code $code, not 255: $(grep -v ALSA "$work/probe/game.log")"
echo "Ctrl-C: exit code 255"
