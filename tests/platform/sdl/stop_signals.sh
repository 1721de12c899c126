#!/bin/sh
# The operating system asking the game in a window to stop: SIGTERM and
# SIGHUP (a desktop logging out, kill) end it like closing the window, exit
# code 0, the recording ending in QUIT; SIGINT (Ctrl-C in the terminal)
# like Ctrl-C in the window, 255, the recording ending in BREAK. Either way
# the trace is complete, ending in its exit line, and the recording's
# headless replay ends at the same moment with the same trace and code;
# and so in every state where the game stands still. A display lost under
# the game ends it at once, exit code 1.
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

# Whatever stands still is no deafer: paused, the options screen open, the
# replay player paused or holding the game's end. STATE:SIGNAL:CODE; the
# game's own window states leave their recording complete, as above.
printf 'seed 99\n0 ESC\n400 1\n800 UP\n900 LEFT\n1000 RIGHT RIGHT\n1500 DOWN\n2500 ESC\n4000 a z , .\n6000 LEFT\n7000 UP\n9000 RIGHT\n300000 n\n' \
  >"$work/short.keys"
data_folder recorded
(cd "$work/recorded" && "$flonkard" --headless --keys "$work/short.keys" --record "$work/rec.keys" \
  >/dev/null 2>&1) || fail "the headless run to watch failed"
options_open() { title | grep -q '^Grimpler and Flonkard - OPTIONS'; }
replay_paused() { title | grep -q 'PAUSED at'; }
for case in paused:TERM:0 paused:INT:255 options:HUP:0 options:INT:255 \
  replay_paused:TERM:0 replay_paused:INT:255 replay_end:TERM:0; do
  state=${case%%:*}
  signal=${case#*:}
  signal=${signal%:*}
  wanted=${case##*:}
  name=$state-$(echo "$signal" | tr 'A-Z' 'a-z')
  trace=$work/$name/trace
  data_folder "$name"
  case $state in
    paused | options)
      start_game "$name" --seed 3 --trace "$trace" --record "$work/$name/recording"
      read_key "$trace" Escape
      if [ "$state" = paused ]; then
        key Pause
        wait_until 30 "$name: the title while paused is '$(title)'" \
          title_is "Grimpler and Flonkard - PAUSED"
      else
        key F10
        wait_until 30 "$name: F10 did not open the options: '$(title)'" options_open
      fi
      ;;
    replay_paused)
      start_game "$name" --replay "$work/rec.keys" --trace "$trace"
      wait_until 30 "$name: the recording did not start" traced "$trace" ' game 1$'
      key space
      wait_until 30 "$name: Space did not pause: '$(title)'" replay_paused
      ;;
    replay_end)
      start_game "$name" --replay "$work/rec.keys" --trace "$trace"
      wait_until 30 "$name: the recording did not start" traced "$trace" ' game 1$'
      key End
      # The game's end, after a jump, stands until the viewer leaves.
      wait_until 30 "$name: the end was not reached" traced "$trace" ' key 110$'
      ;;
  esac
  kill -s "$signal" "$game"
  wait_for_end "SIG$signal while $state" 10
  [ "$code" = "$wanted" ] || fail "$name: exit code $code, not $wanted: $(cat "$work/$name/game.log")"
  last=$(tail -n 1 "$trace" | cut -d' ' -f2-)
  [ "$last" = "exit $wanted" ] || fail "$name: the trace ends with '$last'"
  if [ -f "$work/$name/recording" ]; then
    end=QUIT
    [ "$signal" = INT ] && end=BREAK
    tail -n 1 "$work/$name/recording" | grep -q " $end\$" ||
      fail "$name: the recording does not end with $end"
  fi
  echo "SIG$signal while $state: exit code $code"
done

# The display lost under the game, the X server ended or the game's
# connection to it killed (xkill, XKillClient): it ends at once, exit code
# 1, one line saying so, its trace complete, and its recording ending in
# QUIT, so that the recording replays to the same moment.
for how in xkill server; do
  data_folder "lost-$how"
  trace=$work/lost-$how/trace
  start_game "lost-$how" --seed 3 --trace "$trace" --record "$work/lost-$how/recording"
  read_key "$trace" Escape
  if [ "$how" = xkill ]; then xdotool windowkill "$window"; else kill "$xvfb"; fi
  wait_for_end "the display lost ($how)"
  [ "$code" = 1 ] || fail "the display lost ($how): exit code $code: $(cat "$work/lost-$how/game.log")"
  last=$(tail -n 1 "$trace" | cut -d' ' -f2-)
  [ "$last" = "exit 1" ] || fail "the display lost ($how): the trace ends with '$last'"
  grep -q '^flonkard: lost the connection to the display$' "$work/lost-$how/game.log" ||
    fail "the display lost ($how): no word of it: $(grep -v ALSA "$work/lost-$how/game.log")"
  tail -n 1 "$work/lost-$how/recording" | grep -q " QUIT\$" ||
    fail "the display lost ($how): the recording does not end with QUIT"
  replay_headless "lost-$how-replayed" "$work/lost-$how/recording"
  replayed=$?
  [ "$replayed" = 0 ] || fail "the display lost ($how): the replay's exit code is $replayed"
  # The same game to the same moment; the replay's ends as a close does.
  lines=$(($(wc -l <"$trace") - 1))
  head -n "$lines" "$trace" >"$work/live"
  head -n "$lines" "$work/lost-$how-replayed/trace" >"$work/replayed"
  cmp -s "$work/live" "$work/replayed" ||
    fail "the display lost ($how): the headless replay differs: $(diff "$work/live" "$work/replayed" | head -n 6)"
  ended=$(tail -n 1 "$trace" | cut -d' ' -f1)
  [ "$(tail -n 1 "$work/lost-$how-replayed/trace")" = "$ended exit 0" ] ||
    fail "the display lost ($how): the replay ends otherwise than at $ended"
  echo "the display lost ($how): exit code 1, trace ending '$last', the recording ending in QUIT"
done
