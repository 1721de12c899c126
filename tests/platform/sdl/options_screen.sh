#!/bin/sh
# The options screen: F10 opens it over the picture with the game paused
# ("OPTIONS" in the title); keys change a setting there and then (the
# volume's slider), bind a key by pressing it (P to pause: the game never
# gets the p) and type the screenshot folder; a right click opens it too
# and a click chooses a row. Each change is written into the settings file
# at once, its comments and a line the game does not know kept. Escape
# closes it, and the game goes on where it stood: the keys typed under the
# options never reach it.
# Usage: options_screen.sh FLONKARD DATA
flonkard=$1
data=$2
. "$(dirname "$0")/xvfb_session.sh"
start_display
conf=$XDG_CONFIG_HOME/flonkard/flonkard.conf
mkdir -p "$(dirname "$conf")"
printf '# my own notes on the game\nvolume = 50\nsome future setting = 7\n# the end\n' >"$conf"
setting() { sed -n "s/^$1 = //p" "$conf"; }
# setting_is NAME VALUE: the file says so now (a wait reads it afresh each
# time it looks).
setting_is() { [ "$(setting "$1")" = "$2" ]; }
keys() { awk '$2 == "key" { printf "%s ", $3 }' "$work/o/trace"; }
options_open() { title | grep -q '^Grimpler and Flonkard - OPTIONS'; }
# chosen LABEL: the options screen's chosen row, as the title names it.
chosen() { title_is "Grimpler and Flonkard - OPTIONS: $1"; }
options_closed() { ! options_open; }

data_folder o
start_game o --trace "$work/o/trace"
wait_until 30 "the game did not start" traced "$work/o/trace" " seed "
key F10
wait_until 30 "F10 did not open the options: '$(title)'" options_open
# The title names the chosen row. The fifth row is the volume: two steps
# louder.
key Down Down Down Down
wait_until 30 "not on the volume's row: '$(title)'" chosen "Volume"
key Right
wait_until 30 "the volume was not written at once as 60" setting_is volume 60
key Right
wait_until 30 "the volume was not written at once as 70" setting_is volume 70
# The key rows follow the twelve settings; the ninth of them pauses.
key Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down
wait_until 30 "not on the pause key's row: '$(title)'" chosen "Key: pause"
key Return
wait_until 30 "the row does not wait for a key: '$(title)'" chosen "Key: pause (press a key)"
key p
wait_until 30 "P was not bound to pause" grep -q '^key P = pause$' "$conf"
# Back up to the screenshot folder, the tenth row, which is typed.
key Up Up Up Up Up Up Up Up Up Up Up
wait_until 30 "not on the folder's row: '$(title)'" chosen "Screenshot folder"
key Return
wait_until 30 "the folder is not being typed: '$(title)'" chosen "Screenshot folder (typing)"
xdotool key --window "$window" --repeat 200 --delay 2 BackSpace
xdotool type --window "$window" --delay 20 "$work/shots"
key Return
wait_until 30 "the folder was not written as $work/shots" setting_is 'screenshot folder' "$work/shots"
key Escape
wait_until 30 "Escape did not close the options: '$(title)'" options_closed
grep -q '^# my own notes on the game$' "$conf" || fail "a comment was lost: $(cat "$conf")"
grep -q '^some future setting = 7$' "$conf" || fail "a line the game does not know was lost"
[ "$(grep -c '^volume = ' "$conf")" = 1 ] || fail "the volume is written twice: $(cat "$conf")"

# A right click opens it too; a click on a row chooses it, a second one
# changes it. In the 1024x768 window the panel's letters are 16 pixels,
# its rows 20 high from y=64: the volume's row is at y=144..163.
xdotool mousemove --window "$window" 300 154 click 3
wait_until 30 "a right click did not open the options: '$(title)'" options_open
xdotool click 1
xdotool click 1
wait_until 30 "two clicks on the volume did not raise it to 80" setting_is volume 80
key Escape
wait_until 30 "Escape did not close the options: '$(title)'" options_closed

# The game goes on: P now pauses, and the keys typed under the options
# never reached it.
key p
wait_until 30 "P did not pause" sh -c "xdotool getwindowname $window | grep -q PAUSED"
key p
wait_until 30 "P did not go on" sh -c "! xdotool getwindowname $window | grep -q PAUSED"
read_key "$work/o/trace" Escape
key ctrl+c
wait_for_end Ctrl-C
[ "$(keys)" = "27 " ] || fail "keys typed under the options reached the game: $(keys)"
echo "options: volume 70 by keys and 80 by clicks, P bound to pause, folder typed; comments and unknown lines kept"

# A settings file that is no file (here a FIFO): said once at the start,
# and each change on the options screen says it is not kept.
mkfifo "$work/fifo.conf"
data_folder fifo
start_game fifo --config "$work/fifo.conf" --trace "$work/fifo/trace"
wait_until 30 "the game did not start" traced "$work/fifo/trace" " seed "
key F10
wait_until 30 "F10 did not open the options: '$(title)'" options_open
key Down Down Down Down Right
wait_until 30 "the change does not say it is not kept: '$(title)'" sh -c \
  "xdotool getwindowname $window | grep -q 'changes not kept'"
key ctrl+c
wait_for_end Ctrl-C
[ "$code" = 255 ] || fail "the FIFO settings: exit code $code"
[ "$(grep -c 'is no regular file' "$work/fifo/game.log")" = 1 ] ||
  fail "the FIFO settings are not said once: $(cat "$work/fifo/game.log")"
[ -p "$work/fifo.conf" ] || fail "the FIFO settings file was replaced"
echo "a FIFO as the settings file: said once, the options' changes said not to be kept"
