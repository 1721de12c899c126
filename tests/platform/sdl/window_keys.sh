#!/bin/sh
# The window's own keys and the sound's word: without a usable sound device
# the game says so once, in one line of its own naming SDL's answer and in
# the window, and the sound library's own lines stay off the terminal; F11
# then says "no sound". F7 and F8 step the volume with a notice, and the
# volume is remembered. F9 pauses as Pause does, and a key the settings file
# binds to pause pauses too, never reaching the game.
# Usage: window_keys.sh FLONKARD DATA
flonkard=$1
data=$2
. "$(dirname "$0")/xvfb_session.sh"
start_display
conf=$XDG_CONFIG_HOME/flonkard/flonkard.conf
setting() { sed -n "s/^$1 = //p" "$conf"; }
keys() { awk '$2 == "key" { printf "%s ", $3 }' "$1"; }

# ALSA with a configuration whose default device cannot be made: the ALSA
# library would print a line about it.
printf 'pcm.!default { type nosuchtype }\n' >"$work/alsa.conf"
data_folder quiet
ALSA_CONFIG_PATH=$work/alsa.conf
export ALSA_CONFIG_PATH
audio_driver=alsa start_game quiet
unset ALSA_CONFIG_PATH
key F11
wait_until 30 "F11 without sound gave the title '$(title)'" title_is "Grimpler and Flonkard - no sound"
key ctrl+c
wait_for_end Ctrl-C
log=$work/quiet/game.log
[ "$(grep -c '^flonkard: no sound: ' "$log")" = 1 ] || fail "not one line about the sound: $(cat "$log")"
grep -q '^flonkard: no sound: ALSA' "$log" || fail "the line does not give SDL's answer: $(cat "$log")"
! grep -q 'ALSA lib' "$log" || fail "the sound library's lines reached the terminal: $(cat "$log")"
echo "no sound device: $(grep '^flonkard: no sound: ' "$log")"

# A driver SDL does not have: its answer, in the one line.
data_folder nodriver
audio_driver=nosuchdriver start_game nodriver
key ctrl+c
wait_for_end Ctrl-C
grep -q "^flonkard: no sound: .*nosuchdriver" "$work/nodriver/game.log" ||
  fail "no line naming SDL's answer: $(cat "$work/nodriver/game.log")"

# Volume keys, F9 and a key bound to pause; the file made by the first run.
data_folder keys
mkdir -p "$(dirname "$conf")"
printf 'volume = 50\nkey P = pause\n' >"$conf"
start_game keys --trace "$work/keys/trace"
wait_until 30 "the game did not start" traced "$work/keys/trace" " seed "
key F8
wait_until 30 "F8 gave the title '$(title)'" title_is "Grimpler and Flonkard - volume 60"
key F7 F7 F7
wait_until 30 "F7 three times gave the title '$(title)'" title_is "Grimpler and Flonkard - volume 30"
# The notice may have ended by then.
paused() { title | grep -q '^Grimpler and Flonkard - PAUSED'; }
running() { ! paused; }
for pause in F9 p; do
  key "$pause"
  wait_until 30 "$pause did not pause: '$(title)'" paused
  key "$pause"
  wait_until 30 "$pause again did not go on: '$(title)'" running
done
read_key "$work/keys/trace" Escape
key ctrl+c
wait_for_end Ctrl-C
[ "$(keys "$work/keys/trace")" = "27 " ] || fail "the window's keys reached the game: $(keys "$work/keys/trace")"
[ "$(setting volume)" = 30 ] || fail "the volume is remembered as $(setting volume)"
grep -q '^key P = pause$' "$conf" || fail "the player's own line was changed: $(cat "$conf")"
echo "F8 and F7: volume 60 then 30, remembered; F9 and P (bound) pause and go on"
