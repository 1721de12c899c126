#!/bin/sh
# The operating system asking the game in a window to stop: SIGTERM and
# SIGHUP (a desktop logging out, kill) end it like closing the window, exit
# code 0, the recording ending in QUIT; SIGINT (Ctrl-C in the terminal)
# like Ctrl-C in the window, 255, the recording ending in BREAK. Either way
# the trace is complete, ending in its exit line, and the recording's
# headless replay ends at the same moment with the same trace and code. A display lost under the game ends it at once, exit
# code 1.
# Usage: stop_signals.sh FLONKARD DATA
flonkard=$1
data=$2
needs=evilwm
. "$(dirname "$0")/xvfb_session.sh"
start_display
start_window_manager

for case in TERM:0 HUP:0 INT:255; do
  signal=${case%:*}
  wanted=${case#*:}
  name=$(echo "$signal" | tr 'A-Z' 'a-z')
  trace=$work/$name/trace
  data_folder "$name"
  start_game "$name" --seed 3 --trace "$trace" --record "$work/$name/recording"
  read_key "$trace" Escape
  kill -s "$signal" "$game"
  wait_for_end "SIG$signal"
  [ "$code" = "$wanted" ] || fail "SIG$signal: exit code $code, not $wanted: $(cat "$work/$name/game.log")"
  last=$(tail -n 1 "$trace" | cut -d' ' -f2-)
  [ "$last" = "exit $wanted" ] || fail "SIG$signal: the trace ends with '$last'"
  end=QUIT
  [ "$signal" = INT ] && end=BREAK
  tail -n 1 "$work/$name/recording" | grep -q " $end\$" ||
    fail "SIG$signal: the recording does not end with $end"
  replay_headless "$name-replayed" "$work/$name/recording"
  replayed=$?
  [ "$replayed" = "$wanted" ] || fail "SIG$signal: the replay's exit code is $replayed"
  cmp "$trace" "$work/$name-replayed/trace" ||
    fail "SIG$signal: the headless replay differs: $(diff "$trace" "$work/$name-replayed/trace" | head -n 6)"
  grep -q ' ESC$' "$work/$name/recording" || fail "SIG$signal: the recording lost its ESC"
  echo "SIG$signal: exit code $code, trace ending '$last'"
done

# The display lost under the game: it ends at once, exit code 1, one line
# saying so, its trace complete.
data_folder lost
trace=$work/lost/trace
start_game lost --seed 3 --trace "$trace"
read_key "$trace" Escape
kill "$xvfb"
wait_for_end "the display lost"
[ "$code" = 1 ] || fail "the display lost: exit code $code: $(cat "$work/lost/game.log")"
last=$(tail -n 1 "$trace" | cut -d' ' -f2-)
[ "$last" = "exit 1" ] || fail "the display lost: the trace ends with '$last'"
grep -q '^flonkard: lost the connection to the display$' "$work/lost/game.log" ||
  fail "the display lost: no word of it: $(grep -v ALSA "$work/lost/game.log")"
echo "the display lost: exit code 1, trace ending '$last'"
