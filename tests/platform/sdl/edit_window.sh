#!/bin/sh
# The editor in the window, typed into and clicked as a player does: a cell
# painted (with the keys or a click) and Ctrl+S change that cell's byte of
# the board file and nothing else; Ctrl+Z and Ctrl+S, or a right click and
# Ctrl+S, give the file back byte for byte; a test game played, left by Esc
# twice and kept, replays; closing the window asks while a change is
# unsaved; SIGTERM still ends it at once.
# Usage: edit_window.sh FLONKARD DATA
flonkard=$1
data=$2
. "$(dirname "$0")/xvfb_session.sh"
start_display

board=$work/e/board.dat
same_as_shipped() { cmp -s "$board" "$data/board.dat"; }
changed() { ! same_as_shipped; }

data_folder e
start_game e --edit --trace "$work/e/trace"
# The cursor starts on column 2, row 2 of the first board; the cell right
# of it is a corridor.
read_key "$work/e/trace" Right space ctrl+s
wait_until 30 "Ctrl+S did not save the board file" changed
differences=$(cmp -l "$board" "$data/board.dat")
offset=$(($(head -n 1 "$data/board.dat" | wc -c) + 41 + 3))
# One line of cmp's: the offset, '#' (octal 43) where ' ' (40) stood.
# shellcheck disable=SC2086
[ "$(echo $differences)" = "$offset 43 40" ] ||
  fail "the board file changed otherwise than in its cell's byte ($offset): $differences"
cmp -s "$work/e/figures.dat" "$data/figures.dat" || fail "the figures file changed"
cmp -s "$work/e/flonkard.ini" "$data/flonkard.ini" || fail "the initialisation file changed"
read_key "$work/e/trace" ctrl+z ctrl+s
wait_until 30 "Ctrl+Z and Ctrl+S did not give the board file back" same_as_shipped

# The mouse: a left click on a cell makes it a wall, a right click a
# corridor again, and Shift with a click walls the outline of a rectangle
# from the cursor's cell. Cell (X, Y) has its middle at the screen's pixel
# (16X, 14Y + 7); the picture is the largest 4:3 rectangle in the window.
click() {
  button=$1 cx=$2 cy=$3
  set -- $(size | tr x ' ')
  if [ $(($1 * 3)) -gt $(($2 * 4)) ]; then fh=$2 fw=$(($2 * 4 / 3)); else fw=$1 fh=$(($1 * 3 / 4)); fi
  fx=$((($1 - fw) / 2)) fy=$((($2 - fh) / 2))
  xdotool mousemove --window "$window" $((fx + 16 * cx * fw / 640)) $((fy + (14 * cy + 7) * fh / 350))
  xdotool click "$button"
}
click 1 5 2
key ctrl+s
wait_until 30 "a left click and Ctrl+S did not save the board file" changed
differences=$(cmp -l "$board" "$data/board.dat")
offset=$(($(head -n 1 "$data/board.dat" | wc -c) + 41 + 5))
# shellcheck disable=SC2086
[ "$(echo $differences)" = "$offset 43 40" ] ||
  fail "the click changed the board file otherwise than in its cell's byte ($offset): $differences"
click 3 5 2
key ctrl+s
wait_until 30 "a right click and Ctrl+S did not give the board file back" same_as_shipped
# From (5, 2) to (8, 4): the corridors of its outline, (5..8, 2), (8, 3) and
# (8, 4), become walls, one change that Ctrl+Z takes back.
xdotool keydown shift
click 1 8 4
xdotool keyup shift
key ctrl+s
wait_until 30 "Shift and a click did not save a rectangle" changed
walled=$(cmp -l "$board" "$data/board.dat" | awk '$2 == 43 && $3 == 40' | wc -l)
[ "$walled" = 6 ] && [ "$(cmp -l "$board" "$data/board.dat" | wc -l)" = 6 ] ||
  fail "the rectangle changed other bytes: $(cmp -l "$board" "$data/board.dat")"
key ctrl+z ctrl+s
wait_until 30 "Ctrl+Z did not take the rectangle back" same_as_shipped
# A drag with the left button held walls the cells it passes over, from
# (5, 2) to (8, 2): four corridors of the first board's second row. The
# same drag with the right button makes them corridors again.
# point_at X Y: the mouse over the screen's pixel (X, Y); point X Y over
# the middle of cell (X, Y).
point_at() {
  set -- $(size | tr x ' ') "$1" "$2"
  if [ $(($1 * 3)) -gt $(($2 * 4)) ]; then fh=$2 fw=$(($2 * 4 / 3)); else fw=$1 fh=$(($1 * 3 / 4)); fi
  fx=$((($1 - fw) / 2)) fy=$((($2 - fh) / 2))
  xdotool mousemove --window "$window" $((fx + $3 * fw / 640)) $((fy + $4 * fh / 350))
}
point() { point_at $((16 * $1)) $((14 * $2 + 7)); }
point 5 2
xdotool mousedown 1
point 6 2
point 7 2
point 8 2
xdotool mouseup 1
key ctrl+s
wait_until 30 "a drag and Ctrl+S did not save the board file" changed
walled=$(cmp -l "$board" "$data/board.dat" | awk '$2 == 43 && $3 == 40' | wc -l)
[ "$walled" = 4 ] && [ "$(cmp -l "$board" "$data/board.dat" | wc -l)" = 4 ] ||
  fail "the drag changed other bytes: $(cmp -l "$board" "$data/board.dat")"
point 5 2
xdotool mousedown 3
point 6 2
point 7 2
point 8 2
xdotool mouseup 3
key ctrl+s
wait_until 30 "a drag with the right button did not give the board file back" same_as_shipped

# The list of boards (F6): a right click on the third edits it, where
# Space makes its cell under the cursor, (8, 2) after the drags, the other
# kind.
read_key "$work/e/trace" F6
point_at 227 34
xdotool click 3
read_key "$work/e/trace" space ctrl+s
wait_until 30 "two clicks in the list, Space and Ctrl+S did not save the board file" changed
offset=$(($(head -n 48 "$data/board.dat" | wc -c) + 8))
differences=$(cmp -l "$board" "$data/board.dat" | awk '{ print $1 }')
[ "$differences" = "$offset" ] ||
  fail "the list did not lead to the third board's cell ($offset): $differences"
read_key "$work/e/trace" ctrl+z ctrl+s
wait_until 30 "Ctrl+Z did not take the third board's cell back" same_as_shipped
# In the list a drag takes the first board along to the third place; the
# second and third boards move up a place each.
read_key "$work/e/trace" F6
point_at 49 34
xdotool mousedown 1
point_at 138 34
point_at 227 34
xdotool mouseup 1
key ctrl+s
wait_until 30 "a drag in the list did not move a board" changed
rows() { sed -n "$(($2 * 23 - 21)),$(($2 * 23))p" "$1"; }
[ "$(rows "$board" 3)" = "$(rows "$data/board.dat" 1)" ] &&
  [ "$(rows "$board" 1)" = "$(rows "$data/board.dat" 2)" ] &&
  [ "$(rows "$board" 2)" = "$(rows "$data/board.dat" 3)" ] ||
  fail "the drag did not take the first board to the third place"
key ctrl+z ctrl+z ctrl+s
wait_until 30 "Ctrl+Z twice did not take the drag's two moves back" same_as_shipped
key F1

# F5 plays the board under the cursor; Esc twice comes back to the
# editor, where R keeps the game with its data in test-game-1. Its
# recording played there headless is the game as the window played it,
# line for line of the trace from F5 on.
read_key "$work/e/trace" F5 Escape 9
wait_until 30 "the test game did not start" traced "$work/e/trace" ' level 1 1$'
key Escape Escape
kept=$work/e/test-game-1
key r
wait_until 30 "Esc twice and R did not keep the test game" test -s "$kept/recording.keys"
(cd "$kept" && "$flonkard" --headless --keys recording.keys --trace trace >/dev/null 2>&1) ||
  fail "the kept test game did not replay: $(cat "$kept/recording.keys")"
start=$(awk '$2 == "key" && $3 == 63 { t = $1 } END { print t }' "$work/e/trace")
end=$(tail -n 1 "$kept/trace" | cut -d ' ' -f 1)
awk -v s="$start" -v e="$end" 'f && $1 <= s + e { $1 = $1 - s; print } $2 == "key" && $3 == 63 { f = 1 }' \
  "$work/e/trace" >"$work/e/played"
sed '1d;$d' "$kept/trace" >"$work/e/replayed"
[ "$(wc -l <"$work/e/played")" -gt 5 ] || fail "the test game left too little of a trace"
cmp -s "$work/e/played" "$work/e/replayed" ||
  fail "the kept test game replays otherwise: $(diff "$work/e/played" "$work/e/replayed" | head)"

# Closing the window with a change unsaved asks first: Esc stays (Ctrl+S
# then saves); closed again with nothing unsaved it ends, during a test
# game too.
close_window() { "$FLONKARD_CLOSE_WINDOW" "$window" || fail "could not ask the window to close"; }
if [ -n "${FLONKARD_CLOSE_WINDOW:-}" ]; then
  read_key "$work/e/trace" space
  close_window
  key Escape ctrl+s
  wait_until 30 "the editor did not stay at the closing question" changed
  # Closed during a test game, the game ends and then the editor, with
  # nothing unsaved.
  read_key "$work/e/trace" F5 Escape 9
  wait_until 30 "the second test game did not start" \
    sh -c '[ "$(grep -c " level 1 1$" "$1")" -ge 2 ]' sh "$work/e/trace"
  close_window
  wait_for_end "closing the window during a test game"
  [ "$code" = 0 ] || fail "the editor ended with $code: $(cat "$work/e/game.log")"
  [ ! -e "$work/e/flonkard.ini.unsaved" ] || fail "a recovery file is left with nothing unsaved"
else
  key Escape
  wait_for_end Escape
  [ "$code" = 0 ] || fail "the editor ended with $code: $(cat "$work/e/game.log")"
  [ ! -e "$work/e/flonkard.ini.unsaved" ] || fail "a recovery file is left with nothing unsaved"
fi

# Told to stop by the system with a change unsaved, it ends at once, the
# change kept in the recovery file.
data_folder s
start_game s --edit --trace "$work/s/trace"
read_key "$work/s/trace" Right space
kill -TERM "$game"
wait_for_end SIGTERM
[ "$code" = 0 ] || fail "SIGTERM ended the editor with $code: $(cat "$work/s/game.log")"
[ -s "$work/s/flonkard.ini.unsaved" ] || fail "SIGTERM left no recovery file"
cmp -s "$work/s/board.dat" "$data/board.dat" || fail "SIGTERM saved the board file"
echo "edited, saved, undone and saved back, by keys and by clicks; a test game kept and replayed; closing asked"
