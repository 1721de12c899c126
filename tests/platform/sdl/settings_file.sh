#!/bin/sh
# The settings file with the game itself: the first run makes it with every
# setting; Alt+Enter, then quitting, gives a full-screen start the next
# time; a bad line gives one warning naming the file and line, the rest is
# used (a key bound to the Up arrow here); the command line overrides it;
# and closing the window remembers the window too.
# Usage: settings_file.sh FLONKARD DATA
flonkard=$1
data=$2
needs="evilwm xprop"
. "$(dirname "$0")/xvfb_session.sh"
start_display 1600x1200
start_window_manager
conf=$XDG_CONFIG_HOME/flonkard/flonkard.conf
setting() { sed -n "s/^$1 = //p" "$conf"; }

data_folder first
start_game first
[ -f "$conf" ] || fail "the first run made no settings file"
for key in "full screen" "window size" "speaker filter" "screenshot shape" "controller a"; do
  grep -q "^$key = " "$conf" || fail "the settings file has no '$key' line"
done
[ "$(setting "full screen")" = off ] || fail "a first run's file says full screen = $(setting "full screen")"
key alt+Return
wait_until 30 "Alt+Enter did not go full screen" shown 1600x1200 full
key ctrl+c
wait_for_end Ctrl-C
[ "$code" = 255 ] || fail "exit code $code after Ctrl-C"
[ "$(setting "full screen")" = on ] || fail "quitting in full screen left full screen = $(setting "full screen")"
echo "first run: settings file made; full screen remembered after Alt+Enter and Ctrl-C"

# A bad line among good ones; W bound to the Up arrow.
printf 'volume = loud\nkey W = UP\n' >>"$conf"
bad=$(grep -n '^volume = loud$' "$conf" | cut -d: -f1)
data_folder second
start_game second --trace "$work/second/trace"
wait_until 30 "the second run did not start in full screen" shown 1600x1200 full
key w
wait_until 30 "W was not read as the Up arrow's two bytes" keys_read "$work/second/trace" 2
key ctrl+c
wait_for_end Ctrl-C
warnings=$(grep -c 'flonkard.conf:[0-9]*: ' "$work/second/game.log")
[ "$warnings" = 1 ] || fail "$warnings warnings: $(cat "$work/second/game.log")"
grep -q "^$conf:$bad: expected a number 0..100\$" "$work/second/game.log" ||
  fail "the warning does not name $conf:$bad: $(cat "$work/second/game.log")"
keys=$(awk '$2 == "key" { printf "%s ", $3 }' "$work/second/trace")
[ "$keys" = "0 72 " ] || fail "W reached the game as $keys, not the Up arrow's 0 72"
echo "second run: full screen; one warning for line $bad; W gave the Up arrow"

# --windowed overrides the file; Alt+Enter twice, a resize, and closing the
# window remember a window of that size.
data_folder third
start_game third --windowed
[ "$(fullscreen_state)" = windowed ] || fail "--windowed started in full screen"
size=$(size)
key alt+Return
wait_until 30 "Alt+Enter did not go full screen" shown 1600x1200 full
key alt+Return
wait_until 30 "Alt+Enter back did not give the window" shown "$size" windowed
xdotool windowsize "$window" 1000 750
wait_until 30 "the window was not resized to 1000x750 (it is $(size), $(fullscreen_state), was $size)" shown 1000x750 windowed
# The window manager asks the window to close, as its close button would.
xdotool key ctrl+alt+Escape
wait_for_end "closing the window"
[ "$code" = 0 ] || fail "exit code $code after closing the window"
[ "$(setting "full screen")" = off ] || fail "closing a window left full screen = $(setting "full screen")"
[ "$(setting "window size")" = 1000x750 ] || fail "the window size is remembered as $(setting "window size")"
grep -q '^volume = loud$' "$conf" || fail "the player's own lines were changed"
echo "third run: --windowed over the file; closed at 1000x750, remembered"
