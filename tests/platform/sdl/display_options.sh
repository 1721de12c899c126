#!/bin/sh
# Full screen and the picture's shape and scaling, on a 1920x1200 virtual
# display with a small window manager (full screen is the window manager's
# business under X). The game's help page has a light grey double frame:
# EGA rows 2 and 4 and columns 3-4 and 6-7 are grey, row 3 and column 5
# black, which shows how many window pixels each EGA row and column takes.
# Usage: display_options.sh FLONKARD DATA
flonkard=$1
data=$2
needs="evilwm xprop import convert"
. "$(dirname "$0")/xvfb_session.sh"
start_display 1920x1200
start_window_manager

# The window opens at the largest 4:3 picture the desktop has room for
# with the window's frame around it, sharp; full screen and back gives the
# same window again.
# evilwm's frame is a few pixels: the window is within them of 1600x1200.
# The window manager may still be placing the window when it first shows.
largest_four_by_three() {
  opened=$(size)
  opened_width=${opened%x*}
  opened_height=${opened#*x}
  [ "$opened_height" -ge 1180 ] && [ "$opened_height" -le 1200 ] &&
    [ "$opened_width" = "$(( (opened_height * 4 + 1) / 3 ))" ]
}
data_folder toggle
start_game toggle
wait_until 30 "the window opened at $(size), not the largest 4:3 picture of a 1920x1200 desktop" \
  largest_four_by_three
[ "$(fullscreen_state)" = windowed ] || fail "the window opened in full screen"
key alt+Return
wait_until 30 "Alt+Enter gave $(size), $(fullscreen_state)" shown 1920x1200 full
# In full screen the picture fills the largest 4:3 rectangle, 1600x1200 at
# x=160: each EGA row is 3.43 pixel rows, 3 of them whole with a blend at
# either edge, and the frame's columns 3-4 are pixels 168-171 with blends
# either side.
wait_until 30 "full-screen rows at x=960 are not 3.43 pixels each" \
  picture_shows "0 13 170 170 170 42 0 0 42 170 170 170 13 0 " \
  960 5 960 6 960 7 960 8 960 9 960 10 960 11 960 12 960 13 960 14 960 15 960 16 960 17 960 18
columns=$(pixels 166 600 167 600 168 600 171 600 172 600 173 600 1758 600)
[ "$columns" = "0 85 170 170 85 0 0 " ] || fail "full-screen columns at y=600: $columns"
key alt+Return
wait_until 30 "Alt+Enter back gave $(size), $(fullscreen_state)" shown "$opened" windowed
key ctrl+c
wait_for_end Ctrl-C
[ "$code" = 255 ] || fail "exit code $code after Ctrl-C"
echo "Alt+Enter: $opened -> 1920x1200 full screen, the picture filling 1600x1200 -> $opened"

# A window larger than the desktop opens at all the desktop has room for,
# and says so once.
within_desktop() {
  huge=$(size)
  [ "${huge%x*}" -le 1920 ] && [ "${huge#*x}" -le 1200 ] && [ "${huge#*x}" -ge 1180 ]
}
data_folder huge
start_game huge --window 16384x16384
wait_until 30 "--window 16384x16384 opened at $(size) on a 1920x1200 desktop" within_desktop
key ctrl+c
wait_for_end Ctrl-C
told=$(grep -c "a 16384x16384 window is larger than the desktop has room for; it opens at $huge" \
  "$work/huge/game.log")
[ "$told" = 1 ] || fail "the bounded window was told of $told times: $(cat "$work/huge/game.log")"
echo "--window 16384x16384: opened at $huge, said once"

# --fullscreen starts in full screen; Alt+Enter then gives the --window
# size. Square pixels, as large as whole numbers allow: x3 in full screen
# (1920x1050 at (0,75)), x1 in the 800x600 window (640x350 at (80,125)).
data_folder native
start_game native --fullscreen --window 800x600 --aspect native
wait_until 30 "--fullscreen gave $(size), $(fullscreen_state)" shown 1920x1200 full
wait_until 30 "square pixels x3 at y=600 not shown" \
  picture_shows "0 170 170 0 0 170 " 8 600 9 600 14 600 15 600 17 600 18 600
rows=$(pixels 960 80 960 81 960 82 960 83 960 84 960 85 960 86 960 87)
[ "$rows" = "0 170 170 170 0 0 0 170 " ] || fail "square pixels x3, rows at x=960: $rows"
key alt+Return
wait_until 30 "Alt+Enter after --fullscreen gave $(size), $(fullscreen_state)" shown 800x600 windowed
wait_until 30 "square pixels x1 at y=300 not shown" \
  picture_shows "0 170 170 0 170 170 0 " 82 300 83 300 84 300 85 300 86 300 87 300 88 300
[ "$(pixels 400 126 400 127 400 128 400 129 400 130)" = "0 170 0 170 0 " ] ||
  fail "square pixels x1, rows at x=400: $(pixels 400 126 400 127 400 128 400 129 400 130)"
key ctrl+c
wait_for_end Ctrl-C
echo "--fullscreen --window 800x600 --aspect native: full screen x3, then 800x600 x1"

# --integer at 4:3: 2 window columns and 3 window rows for each EGA pixel
# (1280x1050 at (60,0) in a 1400x1050 window).
data_folder integer
start_game integer --window 1400x1050 --integer
wait_until 30 "--window 1400x1050 gave $(size)" shown 1400x1050 windowed
wait_until 30 "whole columns at y=525 not shown" \
  picture_shows "0 170 170 170 170 0 0 170 " 65 525 66 525 67 525 68 525 69 525 70 525 71 525 72 525
rows=$(pixels 700 5 700 6 700 7 700 8 700 9 700 10 700 11 700 12)
[ "$rows" = "0 170 170 170 0 0 0 170 " ] || fail "whole rows at x=700: $rows"
key ctrl+c
wait_for_end Ctrl-C
echo "--integer: each EGA pixel 2 columns by 3 rows"

# A maximised window on a 1080-line desktop, 1900x1000: the picture fills
# its 4:3 rectangle, 1333 pixels wide at x=283, 2.083 pixels an EGA
# column: the frame's outer columns (EGA 3 and 636) start at 289.25 and end
# at 1609.7, a blend in the pixel either edge falls in.
data_folder wide
start_game wide --window 1900x1000
wait_until 30 "--window 1900x1000 gave $(size)" shown 1900x1000 windowed
wait_until 30 "the picture is not 1333 wide at x=283" \
  picture_shows "0 0 146 170 170 146 0 " 200 500 288 500 289 500 290 500 1608 500 1609 500 1610 500
key ctrl+c
wait_for_end Ctrl-C
echo "--window 1900x1000: the picture 1333 wide at x=283"
