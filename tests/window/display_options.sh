#!/bin/sh
# Full screen and the picture's shape and scaling, on a 1600x1200 virtual
# display with a small window manager (full screen is the window manager's
# business under X). The game's help page has a light grey double frame:
# EGA rows 2 and 4 and columns 3-4 and 6-7 are grey, row 3 and column 5
# black, which shows how many window pixels each EGA row and column takes.
# Usage: display_options.sh FLONKARD DATA
flonkard=$1
data=$2
needs="evilwm xprop import convert"
. "$(dirname "$0")/xvfb_session.sh"
start_display 1600x1200
start_window_manager

# The window as large as whole rows allow (each EGA row 3 times); full
# screen and back gives the same window again.
data_folder toggle
start_game toggle
[ "$(size)" = 1400x1050 ] || fail "the window opened at $(size), not 1400x1050"
[ "$(fullscreen_state)" = windowed ] || fail "the window opened in full screen"
key alt+Return 0.8
[ "$(size)" = 1600x1200 ] && [ "$(fullscreen_state)" = full ] ||
  fail "Alt+Enter gave $(size), $(fullscreen_state)"
# In full screen the picture fills the 4:3 screen: each EGA row is 3.43
# pixel rows, 3 of them whole with a blend at either edge, and the frame's
# columns 3-4 are pixels 8-11 with blends either side.
capture
rows=$(pixels 800 5 800 6 800 7 800 8 800 9 800 10 800 11 800 12 800 13 800 14 800 15 800 16 800 17 800 18)
[ "$rows" = "0 13 170 170 170 42 0 0 42 170 170 170 13 0 " ] || fail "full-screen rows at x=800: $rows"
columns=$(pixels 6 600 7 600 8 600 11 600 12 600 13 600 1598 600)
[ "$columns" = "0 85 170 170 85 0 0 " ] || fail "full-screen columns at y=600: $columns"
key alt+Return 0.8
[ "$(size)" = 1400x1050 ] && [ "$(fullscreen_state)" = windowed ] ||
  fail "Alt+Enter back gave $(size), $(fullscreen_state)"
key ctrl+c 0
wait_for_end Ctrl-C
[ "$code" = 255 ] || fail "exit code $code after Ctrl-C"
echo "Alt+Enter: 1400x1050 -> 1600x1200 full screen, the picture filling it -> 1400x1050"

# --fullscreen starts in full screen; Alt+Enter then gives the --window
# size. Square pixels, as large as whole numbers allow: x2 in full screen
# (1280x700 at (160,250)), x1 in the 800x600 window (640x350 at (80,125)).
data_folder native
start_game native --fullscreen --window 800x600 --aspect native
[ "$(size)" = 1600x1200 ] && [ "$(fullscreen_state)" = full ] ||
  fail "--fullscreen gave $(size), $(fullscreen_state)"
capture
columns=$(pixels 165 600 166 600 167 600 168 600 169 600 170 600 171 600 172 600)
[ "$columns" = "0 170 170 170 170 0 0 170 " ] || fail "square pixels x2 at y=600: $columns"
[ "$(pixels 800 253 800 254 800 255 800 256 800 257 800 258)" = "0 170 170 0 0 170 " ] ||
  fail "square pixels x2, rows at x=800: $(pixels 800 253 800 254 800 255 800 256 800 257 800 258)"
key alt+Return 0.8
[ "$(size)" = 800x600 ] && [ "$(fullscreen_state)" = windowed ] ||
  fail "Alt+Enter after --fullscreen gave $(size), $(fullscreen_state)"
capture
columns=$(pixels 82 300 83 300 84 300 85 300 86 300 87 300 88 300)
[ "$columns" = "0 170 170 0 170 170 0 " ] || fail "square pixels x1 at y=300: $columns"
[ "$(pixels 400 126 400 127 400 128 400 129 400 130)" = "0 170 0 170 0 " ] ||
  fail "square pixels x1, rows at x=400: $(pixels 400 126 400 127 400 128 400 129 400 130)"
key ctrl+c 0
wait_for_end Ctrl-C
echo "--fullscreen --window 800x600 --aspect native: full screen x2, then 800x600 x1"

# --integer at 4:3: 2 window columns and 3 window rows for each EGA pixel
# (1280x1050 at (60,0) in a 1400x1050 window).
data_folder integer
start_game integer --window 1400x1050 --integer
[ "$(size)" = 1400x1050 ] || fail "--window 1400x1050 gave $(size)"
capture
columns=$(pixels 65 525 66 525 67 525 68 525 69 525 70 525 71 525 72 525)
[ "$columns" = "0 170 170 170 170 0 0 170 " ] || fail "whole columns at y=525: $columns"
rows=$(pixels 700 5 700 6 700 7 700 8 700 9 700 10 700 11 700 12)
[ "$rows" = "0 170 170 170 0 0 0 170 " ] || fail "whole rows at x=700: $rows"
key ctrl+c 0
wait_for_end Ctrl-C
echo "--integer: each EGA pixel 2 columns by 3 rows"
