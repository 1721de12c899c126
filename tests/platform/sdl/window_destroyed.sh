#!/bin/sh
# Never stuck on the way out. A window destroyed by another X client (as
# `xdotool windowclose` or a window manager's "destroy" does) ends the game
# as closing it does, exit code 0, at the help page and in play. A display
# that stops answering while the game closes holds it no longer than a
# moment: it ends with its code, its trace complete, and a SIGTERM during
# the closing ends it too.
# Usage: window_destroyed.sh FLONKARD DATA
flonkard=$1
data=$2
needs=evilwm
. "$(dirname "$0")/xvfb_session.sh"
# A display stopped by the test goes on before it is ended.
trap 'kill -CONT "$xvfb" 2>/dev/null; finish' EXIT
start_display
start_window_manager

# ends_like_a_close WHAT: the game ends with exit code 0, its trace ending
# in "exit 0", and says nothing: neither the display's complaints about
# the window that is gone nor the sound driver's are anything to act on.
ends_like_a_close() {
  wait_for_end "$1"
  [ "$code" = 0 ] || fail "$1: exit code $code: $(cat "$folder/game.log")"
  [ ! -s "$folder/game.log" ] || fail "$1: the game said: $(cat "$folder/game.log")"
  last=$(tail -n 1 "$trace" | cut -d' ' -f2-)
  [ "$last" = "exit 0" ] || fail "$1: the trace ends with '$last'"
  echo "$1: exit code 0, trace ending '$last'"
}

data_folder help
trace=$work/help/trace
# The help page is up as soon as the window is.
start_game help --seed 3 --trace "$trace"
xdotool windowclose "$window"
ends_like_a_close "the window destroyed at the help page"

data_folder play
trace=$work/play/trace
start_game play --seed 3 --trace "$trace"
read_key "$trace" Escape 1
wait_until 30 "the game did not start" traced "$trace" " game 1$"
xdotool windowclose "$window"
ends_like_a_close "the window destroyed in play"

# The help page shown and the sound device open: the game has started
# and stands waiting for a key, with nothing more to ask of the display.
help_page_shown() {
  [ -e "$folder/audio.raw" ] && capture 2>/dev/null &&
    [ "$(convert "$work/shot.png" -format '%[fx:maxima>0]' info:)" = 1 ]
}

# The display stopped: the game is told to stop and ends, though its
# window can no longer be closed. Then again with a second SIGTERM while it
# closes.
for signals in 1 2; do
  data_folder "stopped$signals"
  trace=$work/stopped$signals/trace
  start_game "stopped$signals" --seed 3 --trace "$trace"
  wait_until 30 "the help page was not shown" help_page_shown
  kill -STOP "$xvfb"
  kill -TERM "$game"
  wait_until 10 "the game did not finish its trace" traced "$trace" "exit 0"
  [ "$signals" = 2 ] && kill -TERM "$game" 2>/dev/null
  ends_like_a_close "SIGTERM $signals time(s) with the display stopped"
  kill -CONT "$xvfb"
done
