#!/bin/sh
# The Pause key stops the game's clock. The help page waits for a key, and
# there the virtual clock follows real time; a wait with a long pause in it
# must end at a virtual time that leaves the pause out, and the keys typed
# while paused must never reach the game. "PAUSED" shows in the title and
# over the picture, which otherwise stays the game's.
# Usage: pause_key.sh FLONKARD DATA
flonkard=$1
data=$2
needs="import convert"
. "$(dirname "$0")/xvfb_session.sh"
start_display

# first_key FOLDER: the virtual time at which the game read its first key.
first_key() { awk '$2 == "key" { print $1; exit }' "$work/$1/trace"; }
keys() { awk '$2 == "key" { printf "%s ", $3 }' "$work/$1/trace"; }
now_ms() { date +%s%3N; }
# The notice's yellow ink, in the picture's top-left corner.
notice_pixels() {
  capture 2>/dev/null && convert "$work/shot.png" -crop 300x40+0+0 +repage -fill black \
    +opaque 'rgb(255,255,85)' -fill white -opaque 'rgb(255,255,85)' -format '%[fx:int(mean*w*h)]' info:
}
notice_shown() { [ "$(notice_pixels)" -gt 50 ]; }
notice_gone() { [ "$(notice_pixels)" = 0 ]; }

data_folder paused
start_game paused --seed 1 --trace "$work/paused/trace"
wait_until 30 "the game did not start" traced "$work/paused/trace" " seed 1$"
start=$(now_ms)
key Pause
wait_until 30 "the title while paused is '$(title)'" title_is "Grimpler and Flonkard - PAUSED"
wait_until 30 "PAUSED is not shown over the picture" notice_shown
key Escape x Right  # dropped: the game is paused
# The pause lasts until the game has had every chance to take those keys
# and to let its clock run on: the title is asked again and again meanwhile.
held=0
while [ "$held" -lt 2000 ]; do
  title_is "Grimpler and Flonkard - PAUSED" || fail "the pause ended by itself"
  held=$(($(now_ms) - start))
done
key Pause
wait_until 30 "the title after the pause is '$(title)'" title_is "Grimpler and Flonkard"
wait_until 30 "PAUSED still shows over the picture" notice_gone
read_key "$work/paused/trace" Escape
ended=$(now_ms)
key ctrl+c
wait_for_end Ctrl-C
[ "$code" = 255 ] || fail "exit code $code: $(cat "$work/paused/game.log")"

[ "$(keys paused)" = "27 " ] || fail "keys typed while paused reached the game: $(keys paused)"
paused=$(first_key paused)
wall=$((ended - start))
echo "ESC read at $paused ms of game time, $wall ms after the pause began, $held ms of it paused"
# The game's clock ran only while the game was not paused.
[ "$paused" -lt $((wall - held + 1000)) ] ||
  fail "the game's clock went on while paused: ESC at $paused ms, $wall ms with $held ms paused"
