#!/bin/sh
# The Pause key stops the game's clock. The help page waits for a key, and
# there the virtual clock follows real time; the same wait with two seconds
# of pause in it must end at about the same virtual time as without, and
# the keys typed while paused must never reach the game.
# Usage: pause_key.sh FLONKARD DATA
flonkard=$1
data=$2
needs=
. "$(dirname "$0")/xvfb_session.sh"
start_display

# first_key FOLDER: the virtual time at which the game read its first key.
first_key() { awk '$2 == "key" { print $1; exit }' "$work/$1/trace"; }
keys() { awk '$2 == "key" { printf "%s ", $3 }' "$work/$1/trace"; }

data_folder plain
start_game plain --seed 1 --trace "$work/plain/trace"
sleep 1
key Escape
key ctrl+c 0
wait_for_end Ctrl-C
[ "$code" = 255 ] || fail "exit code $code: $(cat "$work/plain/game.log")"

data_folder paused
start_game paused --seed 1 --trace "$work/paused/trace"
sleep 0.5
key Pause
[ "$(title)" = "Grimpler and Flonkard - PAUSED" ] || fail "the title while paused is '$(title)'"
key Escape 0.2  # dropped: the game is paused
key x 0.2
key Right 1.6
[ "$(title)" = "Grimpler and Flonkard - PAUSED" ] || fail "the pause ended by itself"
key Pause 0.5
[ "$(title)" = "Grimpler and Flonkard" ] || fail "the title after the pause is '$(title)'"
key Escape
key ctrl+c 0
wait_for_end Ctrl-C
[ "$code" = 255 ] || fail "exit code $code: $(cat "$work/paused/game.log")"

[ "$(keys plain)" = "27 " ] || fail "the plain run read the keys $(keys plain)"
[ "$(keys paused)" = "27 " ] || fail "keys typed while paused reached the game: $(keys paused)"
plain=$(first_key plain)
paused=$(first_key paused)
echo "ESC read at $plain ms without a pause, at $paused ms with 2.2 s of pause"
# Real timing under Xvfb wobbles by some tens of milliseconds; the pause
# would add more than 2000.
[ $((paused - plain)) -lt 700 ] && [ $((paused - plain)) -gt -700 ] ||
  fail "the paused run's clock went on while paused ($plain ms and $paused ms)"
