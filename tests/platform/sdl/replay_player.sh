#!/bin/sh
# The replay player in the window, driven by real X key and mouse events:
# a recording watched with --replay pauses and goes on, jumps by 5 and 30
# seconds, by a turn either way, to the start and the end and to where the
# mouse clicks on the progress bar, and runs at 16 times real time. A
# paused player names its moment in the title; the picture there, saved by
# F12, is a headless --shot of that moment, pixel for pixel, with none of
# the overlay in it. The trace is the recorded game's from its start to
# where the player stands, and closing the window ends it with exit code 0.
# Usage: replay_player.sh FLONKARD DATA PNG_CHECK
flonkard=$1
data=$2
png_check=$3
needs=
. "$(dirname "$0")/xvfb_session.sh"
start_display 1600x1200

# Skill 1, a few steps, a jump; then the player stands until caught (a turn
# every 1.8 s) and says no at 300 s.
printf 'seed 99\n0 ESC\n400 1\n800 UP\n900 LEFT\n1000 RIGHT RIGHT\n1500 DOWN\n2500 ESC\n4000 a z , .\n6000 LEFT\n7000 UP\n9000 RIGHT\n300000 n\n' \
  >"$work/game.keys"
data_folder plain
(cd "$work/plain" && "$flonkard" --headless --keys "$work/game.keys" --record "$work/rec.keys" \
  --trace "$work/plain/trace" --shot 5000:"$work/at5000.png" --shot 33355:"$work/at33355.png" \
  >/dev/null 2>&1) || fail "the headless run failed"
grep -q '^33355 turn ' "$work/plain/trace" && grep -q '^35155 turn ' "$work/plain/trace" ||
  fail "the recorded game has other turns than this test expects"

data_folder watch
printf 'screenshot shape = exact\nscreenshot folder = %s\n' "$work/watch" >"$work/exact.conf"
start_game watch --replay "$work/rec.keys" --trace "$work/watch/trace" --config "$work/exact.conf" \
  --window 1400x1050
# paused_at CLOCK: the title says the player stands paused there.
paused_at() { title_is "Grimpler and Flonkard - PAUSED at $1"; }
# press KEY CLOCK: the key, then the moment it jumps to.
press() {
  key "$1"
  wait_until 30 "$1 did not stop at $2: the title is '$(title)'" paused_at "$2"
}
wait_until 30 "the game did not start" traced "$work/watch/trace" ' game 1$'
key space
wait_until 30 "Space did not pause: '$(title)'" sh -c "xdotool getwindowname $window | grep -q 'PAUSED at'"
press Home 0:00.000
press Right 0:05.000
# F12 saves the picture of the moment, as a headless shot of it.
key F12
wait_until 30 "F12 did not save the screen" test -s "$work/watch/flonkard-0001.png"
"$png_check" "$work/watch/flonkard-0001.png" "$work/at5000.png" >/dev/null ||
  fail "at 0:05.000 the window shows another picture than the shot at 5000"
press Up 0:35.000
press period 0:35.155
press comma 0:33.355
key F12
wait_until 30 "F12 did not save the screen" test -s "$work/watch/flonkard-0002.png"
"$png_check" "$work/watch/flonkard-0002.png" "$work/at33355.png" >/dev/null ||
  fail "at 0:33.355 the window shows another picture than the shot at 33355"
press Left 0:28.355
press Down 0:00.000

# The progress bar (673 pixels from x 706, at rows 987-998 of the
# 1400x1050 picture, right of the time in the panel between the maze and
# the status row): 337 pixels in is 337/673 of the recording's 300 s.
xdotool mousemove --window "$window" 1043 992 click 1
wait_until 30 "a click on the bar's middle did not jump there: '$(title)'" \
  paused_at 2:30.223

# Four times faster than 1x is 16x: eighteen seconds of play in less than
# nine.
press Home 0:00.000
key equal equal equal equal space
started=$(date +%s%3N)
wait_until 30 "the game did not go on" sh -c "! xdotool getwindowname $window | grep -q PAUSED"
wait_until 30 "the game did not reach 18 s" traced "$work/watch/trace" '^18955 turn '
took=$(($(date +%s%3N) - started))
[ "$took" -lt 9000 ] || fail "18 s of play took $took ms at 16x"
key space
wait_until 30 "Space did not pause again" sh -c "xdotool getwindowname $window | grep -q 'PAUSED at'"

# The end, and back from it.
press End 5:00.000
press Home 0:00.000
press Right 0:05.000

# The trace holds the recorded game from its start to the player's moment.
xdotool windowclose "$window" 2>/dev/null || kill "$game"
wait_for_end "closing the window"
[ "$code" = 0 ] || fail "exit code $code: $(cat "$work/watch/game.log")"
tail -n 1 "$work/watch/trace" | grep -q ' exit 0$' || fail "the trace does not end with exit 0"
lines=$(($(wc -l <"$work/watch/trace") - 1))
head -n "$lines" "$work/watch/trace" >"$work/watched"
head -n "$lines" "$work/plain/trace" | cmp -s - "$work/watched" ||
  fail "the watched trace is not the recorded game's: $(head -n "$lines" "$work/plain/trace" |
    diff - "$work/watched" | head -n 4)"

# Ctrl+C leaves the player as it ends the game, with exit code 255: before
# the recording's end and at it alike. Paused at the end, the overlay hides
# nothing of the game's status row ("Play again (Y/N) ? n"): the window
# shows there what F12 saves of the game's picture alone.
printf 'screenshot folder = %s/monitor\n' "$work/watch" >"$work/monitor.conf"
# status_rows PNG OUT: the picture's status row (game rows 336-343, three
# picture rows each).
status_rows() { convert "$1" -crop 1400x24+0+1008 +repage "$2"; }
for where in before end; do
  start_game watch --replay "$work/rec.keys" --trace "$work/watch/trace-$where" \
    --config "$work/monitor.conf" --window 1400x1050
  wait_until 30 "the game did not start" traced "$work/watch/trace-$where" ' game 1$'
  if [ $where = end ]; then
    key space
    wait_until 30 "Space did not pause: '$(title)'" sh -c "xdotool getwindowname $window | grep -q 'PAUSED at'"
    press End 5:00.000
    key F12
    wait_until 30 "F12 did not save the screen" test -s "$work/watch/monitor/flonkard-0001.png"
    # The panel's frame (light grey, 170) is on show above the status row.
    wait_until 30 "the overlay is not on show" picture_shows "170 " 12 978
    status_rows "$work/watch/monitor/flonkard-0001.png" "$work/saved.png"
    status_rows "$work/shot.png" "$work/shown.png"
    [ "$(convert "$work/saved.png" -format '%[fx:maxima.r > 0.5]' info:)" = 1 ] ||
      fail "the status row is empty at the end"
    # The window blends the edges of its wider columns where F12 keeps them
    # sharp: a pixel counts as another only far from the saved one, as the
    # overlay's black, white and yellow over the game's grey text are.
    compare -metric AE -fuzz 40% "$work/saved.png" "$work/shown.png" null: 2>/dev/null ||
      fail "the overlay hides part of the status row at the end"
  fi
  key ctrl+c
  wait_for_end "Ctrl+C $where"
  [ "$code" = 255 ] || fail "Ctrl+C $where the recording's end: exit code $code"
done
echo "the replay player: every jump at its moment, the pictures the shots', 16x in $took ms;" \
  "Ctrl+C: 255"
