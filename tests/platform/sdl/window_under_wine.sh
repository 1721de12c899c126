#!/bin/sh
# The Windows program in its window under wine, on a virtual X display
# (wine's windows are X windows there): it opens, plays with keys typed
# into it, F12 writes the 4:3 screenshot, Alt+Enter fills the screen and
# gives the window back, Pause holds the game, and closing the window
# (Alt+F4, as Windows closes it) ends the game with exit code 0 and the
# trace complete.
# Usage: FLONKARD_RUNNER=WINE window_under_wine.sh FLONKARD DATA PNG_CHECK
flonkard=$1
data=$2
png_check=$3
. "$(dirname "$0")/xvfb_session.sh"
[ -n "$runner" ] || { echo "SKIP: FLONKARD_RUNNER names no wine"; exit 77; }
# Full screen is the whole screen as wine takes it: on a 1024x768 screen,
# the size wine falls back to where it cannot read the screen's, that is
# the same either way.
start_display 1024x768

# place: the window's size and where it is, WxH+X+Y.
place() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'
}
placed() { [ "$(place)" = "$1" ]; }
turns() { grep -c '^[0-9]* turn ' "$trace"; }
more_turns_than() { [ "$(turns)" -gt "$1" ]; }
# The notice names the file as Windows does, Z:\...\pictures\flonkard-0001.png.
saved_shown() { title | grep -q '^Grimpler and Flonkard - PAUSED - saved Z:.*\\pictures\\flonkard-0001\.png$'; }

# The settings of this test's own, and its pictures in a folder of its own
# (wine's Pictures folder is the real home).
printf 'screenshot folder = %s\n' "$work/pictures" >"$work/wine.conf"
data_folder live
trace=$work/live/trace
start_game live --seed 3 --trace "$trace" --config "$work/wine.conf"
opened=$(place)
# Seed 3: the first step right eats a dot, and Grimpler is far away.
read_key "$trace" Escape 9 Right
wait_until 30 "the step right was not played" traced "$trace" " turn .* player=3,7 "
wait_until 30 "the dot's tone is not in the trace" traced "$trace" " tone 300 21$"

key Pause
wait_until 30 "the title while paused is '$(title)'" title_is "Grimpler and Flonkard - PAUSED"
held=$(turns)
key F12
wait_until 30 "F12 did not write flonkard-0001.png" test -s "$work/pictures/flonkard-0001.png"
wait_until 30 "the title after F12 is '$(title)'" saved_shown
key alt+Return
wait_until 30 "Alt+Enter gave $(place), not the whole 1024x768 screen" placed 1024x768+0+0
key alt+Return
wait_until 30 "Alt+Enter back gave $(place), not the window it opened as, $opened" placed "$opened"
[ "$(turns)" = "$held" ] || fail "the game played on while paused: $held turns, then $(turns)"
key Pause
wait_until 30 "the title after the pause is '$(title)'" title_is "Grimpler and Flonkard"
wait_until 30 "the game did not go on after the pause" more_turns_than "$held"

key alt+F4
wait_for_end Alt+F4
[ "$code" = 0 ] || fail "Alt+F4: exit code $code: $(cat "$work/live/game.log")"
last=$(tail -n 1 "$trace" | cut -d' ' -f2-)
[ "$last" = "exit 0" ] || fail "Alt+F4: the trace ends with '$last'"
keys=$(awk '$2 == "key" { printf "%s ", $3 }' "$trace")
[ "$keys" = "27 57 0 77 " ] || fail "the game read the keys $keys"

facts=$("$runner" "$png_check" "$work/pictures/flonkard-0001.png") || fail "the screenshot: $facts"
# (A Windows program's lines end in CR LF.)
facts=$(printf '%s' "$facts" | tr -d '\r')
[ "$facts" = "1400x1050 depth=8 type=indexed palette=16" ] ||
  fail "the screenshot is not a 1400x1050 indexed PNG: $facts"
echo "opened at $opened, full screen 1024x768 and back; paused at $held turns;" \
  "F12: $facts; Alt+F4: exit code 0, trace ending '$last'"
