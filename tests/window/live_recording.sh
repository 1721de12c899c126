#!/bin/sh
# A game played live in the window with real X key events and recorded
# with --record, replayed headless from the recording, must give the live
# run's trace exactly: once plainly (with the sound muted by F11, which the
# game never sees), once with a pause in the middle of play (the game must
# go on in step after it, its tones played, none during the pause).
# Usage: live_recording.sh FLONKARD DATA AUDIO_MEASURE
flonkard=$1
data=$2
measure=$3
needs=
. "$(dirname "$0")/xvfb_session.sh"
start_display

# play FOLDER KEY...: a session in the window, ESC at the help page, skill
# 5, then the keys given (a key and the seconds after it), ended by Ctrl-C.
play() {
  name=$1
  shift
  data_folder "$name"
  start_game "$name" --trace "$work/$name/trace" --record "$work/$name/recording"
  key Escape 0.6
  key 5 0.5
  while [ $# -ge 2 ]; do key "$1" "$2"; shift 2; done
  key ctrl+c 0
  wait_for_end Ctrl-C
  [ "$code" = 255 ] || fail "$name: exit code $code: $(cat "$work/$name/game.log")"
  tail -n 1 "$work/$name/recording" | grep -q ' BREAK$' ||
    fail "$name: the recording does not end with BREAK"
  replay_headless "$name-replayed" "$work/$name/recording"
  cmp "$work/$name/trace" "$work/$name-replayed/trace" ||
    fail "$name: the headless replay differs: $(diff "$work/$name/trace" \
      "$work/$name-replayed/trace" | head -n 6)"
  echo "$name: $(grep -c ' turn ' "$work/$name/trace") turns," \
    "keys $(awk '$2 == "key" { printf "%s ", $3 }' "$work/$name/trace")- replayed exactly"
}
tones() { "$measure" "$work/$1/audio.raw" | grep -c '^tone '; }

play plain F11 0.3 Right 0.4 Up 0.4 Left 0.4 Down 0.4
grep -q ' tone ' "$work/plain/trace" || fail "plain: the game played no tone"
[ "$(tones plain)" = 0 ] || fail "plain: F11 did not mute: $(tones plain) tones sounded"

play paused Right 0.4 Pause 1.0 Pause 0.3 Down 0.4 Left 0.4
# The moves either side of the pause: the game's clock ran on for no more
# than the unpaused time between them.
gap=$(awk '$2 == "key" && $3 == 77 { right = $1 } $2 == "key" && $3 == 80 && !down { down = $1 }
  END { print down - right }' "$work/paused/trace")
[ "$gap" -lt 1300 ] || fail "paused: $gap ms of game time across a 1.3 s stretch with 1 s paused"
[ "$(tones paused)" -gt 0 ] || fail "paused: no tone reached the sound device"
echo "paused: $gap ms of game time between the moves around the pause"
