#!/bin/sh
# F12 writes the game's own screen: a recording replayed in the window runs
# to the question that ends a game (the player walks into Grimpler), where
# nothing moves while the game waits for a key. By default the screenshot
# is the 4:3 picture, 1400x1050 in the 16 colours; with "screenshot shape =
# exact" in the settings it must be the headless run's picture of the same
# moment, pixel for pixel, with the 4:3 pHYs chunk. They are numbered from
# the first free number without overwriting anything; F12 never reaches
# the game, and the notice of the saved file over the picture is not in
# the file.
# Usage: screenshot_key.sh FLONKARD DATA PNG_CHECK
flonkard=$1
data=$2
png_check=$3
needs="import convert"
. "$(dirname "$0")/xvfb_session.sh"
start_display

printf '# caught at 1671 ms; the question waits from 1886 ms\nseed 5\n0 ESC\n400 9\n700 RIGHT\n' \
  >"$work/caught.keys"
# The question's line at the bottom of the screen (EGA rows 336-343, window
# rows 672-687 in the 933x700 window) has twice as many lit pixels as the
# line there before it.
question_shown() {
  capture 2>/dev/null && [ "$(convert "$work/shot.png" -crop 933x16+0+672 +repage -threshold 0 \
    -format '%[fx:int(mean*w*h)]' info:)" -gt 3200 ]
}
# Unless the settings say otherwise, in the player's pictures folder, in a
# folder of the game's own: the one user-dirs.dirs names.
data_folder live
shots=$HOME/Fotos/flonkard
mkdir -p "$shots" "$XDG_CONFIG_HOME"
printf 'XDG_PICTURES_DIR="$HOME/Fotos"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
echo "the player's own file" >"$shots/flonkard-0002.png"
printf 'screenshot shape = exact\n' >"$work/exact.conf"
start_game live --replay "$work/caught.keys" --trace "$work/live/trace" --config "$work/exact.conf" \
  --window 933x700
wait_until 30 "the replay did not reach the last tone" traced "$work/live/trace" "^1856 tone "
wait_until 30 "the question did not show" question_shown
key F12
wait_until 30 "the title after F12 is '$(title)'" \
  title_is "Grimpler and Flonkard - saved ~/Fotos/flonkard/flonkard-0001.png"
wait_until 30 "the first F12 did not write flonkard-0001.png" test -s "$shots/flonkard-0001.png"
key F12
wait_until 30 "the second F12 did not write flonkard-0003.png" test -s "$shots/flonkard-0003.png"
wait_until 30 "the title still says '$(title)'" title_is "Grimpler and Flonkard"
key n
wait_for_end n
[ "$code" = 0 ] || fail "exit code $code: $(cat "$work/live/game.log")"
keys=$(awk '$2 == "key" { printf "%s ", $3 }' "$work/live/trace")
[ "$keys" = "27 57 0 77 110 " ] || fail "the game read the keys $keys"

[ "$(cat "$shots/flonkard-0002.png")" = "the player's own file" ] ||
  fail "flonkard-0002.png was overwritten"
ls "$shots" | grep -q 'flonkard-0004' && fail "one F12 wrote two files"
if ls "$work/live" | grep -q flonkard-; then fail "the screenshot went into the game's folder"; fi

data_folder headless
(cd "$work/headless" &&
  "$flonkard" --headless --keys "$work/caught.keys" --shot end:"$work/headless.png" \
    >/dev/null 2>&1)
for shot in flonkard-0001.png flonkard-0003.png; do
  facts=$("$png_check" "$shots/$shot" "$work/headless.png") || fail "$shot: $facts"
  echo "$shot: $facts" | tr '\n' ' '
  echo
  echo "$facts" | grep -q '^640x350 depth=8 type=indexed palette=16 phys=48:35 unit=0$' ||
    fail "$shot is not a 640x350 indexed PNG with the 4:3 pHYs chunk"
done

# The default: the 4:3 picture, into the folder the settings name.
data_folder shared
printf 'screenshot folder = %s\n' "$work/pictures" >"$work/shared.conf"
start_game shared --replay "$work/caught.keys" --config "$work/shared.conf" \
  --trace "$work/shared/trace" --window 933x700
wait_until 30 "the replay did not reach the last tone" traced "$work/shared/trace" "^1856 tone "
wait_until 30 "the question did not show" question_shown
key F12
wait_until 30 "the title after F12 is '$(title)'" \
  title_is "Grimpler and Flonkard - saved $work/pictures/flonkard-0001.png"
wait_until 30 "F12 did not write the 4:3 picture" test -s "$work/pictures/flonkard-0001.png"
key n
wait_for_end n
facts=$("$png_check" "$work/pictures/flonkard-0001.png") || fail "4:3 shot: $facts"
echo "4:3 flonkard-0001.png: $facts"
[ "$facts" = "1400x1050 depth=8 type=indexed palette=16" ] ||
  fail "the default screenshot is not a 1400x1050 indexed PNG without a pHYs chunk"
if ls "$work/shared" | grep -q flonkard-; then fail "the screenshot went into the game's folder"; fi
