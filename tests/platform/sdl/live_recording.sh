#!/bin/sh
# A game played live in the window with real X key events and recorded
# with --record, replayed headless from the recording, must give the live
# run's trace exactly: once plainly (with the sound muted by F11, which the
# game never sees), once with a pause in the middle of play (the game must
# go on in step after it, its tones played, no turn during the pause).
# Usage: live_recording.sh FLONKARD DATA AUDIO_MEASURE
flonkard=$1
data=$2
measure=$3
needs=
. "$(dirname "$0")/xvfb_session.sh"
start_display

# play FOLDER KEY...: a session in the window, ESC at the help page, skill
# 5, then the keys given, each once the game has played the one before (Pause
# holds the pause until the game's clock has been seen standing still), ended
# by Ctrl-C.
play() {
  name=$1
  shift
  trace=$work/$name/trace
  data_folder "$name"
  start_game "$name" --trace "$trace" --record "$work/$name/recording"
  read_key "$trace" Escape 5
  for k in "$@"; do
    case $k in
      F11) key F11 ;;
      Pause)
        key Pause
        wait_until 30 "$name: the game did not pause" title_is "Grimpler and Flonkard - PAUSED"
        # While paused no turn is played: the trace stands still for two
        # seconds, two turns or more at this skill.
        turns=$(grep -c ' turn ' "$trace")
        stood=$(date +%s%3N)
        while [ $(($(date +%s%3N) - stood)) -lt 2000 ]; do
          [ "$(grep -c ' turn ' "$trace")" = "$turns" ] || fail "$name: a turn was played while paused"
        done
        key Pause
        wait_until 30 "$name: the pause did not end" title_is "Grimpler and Flonkard"
        ;;
      *)
        # A move, then the turn it is played in; on a slow machine the
        # monsters may have caught the player by then, and the game asks
        # whether to play again instead.
        turns=$(grep -c ' turn ' "$trace")
        read_key "$trace" "$k"
        wait_until 30 "$name: no turn after $k" \
          sh -c "[ \$(grep -c ' turn ' '$trace') -gt $turns ] || grep -q ' end caught=' '$trace'"
        ;;
    esac
  done
  key ctrl+c
  wait_for_end Ctrl-C
  [ "$code" = 255 ] || fail "$name: exit code $code: $(cat "$work/$name/game.log")"
  tail -n 1 "$work/$name/recording" | grep -q ' BREAK$' ||
    fail "$name: the recording does not end with BREAK"
  replay_headless "$name-replayed" "$work/$name/recording"
  cmp "$trace" "$work/$name-replayed/trace" ||
    fail "$name: the headless replay differs: $(diff "$trace" \
      "$work/$name-replayed/trace" | head -n 6)"
  echo "$name: $(grep -c ' turn ' "$trace") turns," \
    "keys $(awk '$2 == "key" { printf "%s ", $3 }' "$trace")- replayed exactly"
}
tones() { "$measure" "$work/$1/audio.raw" | grep -c '^tone '; }

play plain F11 Right Up Left Down
grep -q ' tone ' "$work/plain/trace" || fail "plain: the game played no tone"
[ "$(tones plain)" = 0 ] || fail "plain: F11 did not mute: $(tones plain) tones sounded"

play paused Right Pause Down Left
# The moves either side of the pause: the game's clock ran on for less
# than the two seconds of pause between them (a turn and a little).
gap=$(awk '$2 == "key" && $3 == 77 { right = $1 } $2 == "key" && $3 == 80 && !down { down = $1 }
  END { print down - right }' "$work/paused/trace")
[ "$gap" -lt 2000 ] || fail "paused: $gap ms of game time across a pause of 2 s"
[ "$(tones paused)" -gt 0 ] || fail "paused: no tone reached the sound device"
echo "paused: $gap ms of game time between the moves around the pause"
