#!/bin/sh
# F12 writes the game's own screen: a recording replayed in the window runs
# to the question that ends a game (the player walks into Grimpler), where
# nothing moves while the game waits for a key. By default the screenshot
# is the 4:3 picture, 1400x1050 in the 16 colours; with "screenshot shape =
# exact" in the settings it must be the headless run's picture of the same
# moment, pixel for pixel, with the 4:3 pHYs chunk. They are numbered from
# the first free number without overwriting anything; F12 never reaches
# the game.
# Usage: screenshot_key.sh FLONKARD DATA PNG_CHECK
flonkard=$1
data=$2
png_check=$3
needs=
. "$(dirname "$0")/xvfb_session.sh"
start_display

printf '# caught at 1671 ms; the question waits from 1886 ms\nseed 5\n0 ESC\n400 9\n700 RIGHT\n' \
  >"$work/caught.keys"
data_folder live
echo "the player's own file" >"$work/live/flonkard-0002.png"
printf 'screenshot shape = exact\n' >"$work/exact.conf"
start_game live --replay "$work/caught.keys" --trace "$work/live/trace" --config "$work/exact.conf"
sleep 3  # the replay reaches the question after about 2 s
key F12 0.3
case $(title) in
  "Grimpler and Flonkard - saved flonkard-0001.png") ;;
  *) fail "the title after F12 is '$(title)'" ;;
esac
key F12 2.5
[ "$(title)" = "Grimpler and Flonkard" ] || fail "the title still says '$(title)' after 2.5 s"
key n 0
wait_for_end n
[ "$code" = 0 ] || fail "exit code $code: $(cat "$work/live/game.log")"
keys=$(awk '$2 == "key" { printf "%s ", $3 }' "$work/live/trace")
[ "$keys" = "27 57 0 77 110 " ] || fail "the game read the keys $keys"

[ "$(cat "$work/live/flonkard-0002.png")" = "the player's own file" ] ||
  fail "flonkard-0002.png was overwritten"
[ -f "$work/live/flonkard-0003.png" ] || fail "the second F12 did not write flonkard-0003.png"
ls "$work/live" | grep -q 'flonkard-0004' && fail "one F12 wrote two files"

data_folder headless
(cd "$work/headless" &&
  "$flonkard" --headless --keys "$work/caught.keys" --shot end:"$work/headless.png" \
    >/dev/null 2>&1)
for shot in flonkard-0001.png flonkard-0003.png; do
  facts=$("$png_check" "$work/live/$shot" "$work/headless.png") || fail "$shot: $facts"
  echo "$shot: $facts" | tr '\n' ' '
  echo
  echo "$facts" | grep -q '^640x350 depth=8 type=indexed palette=16 phys=48:35 unit=0$' ||
    fail "$shot is not a 640x350 indexed PNG with the 4:3 pHYs chunk"
done

# The default: the 4:3 picture, into the folder the settings name.
data_folder shared
printf 'screenshot folder = %s\n' "$work/pictures" >"$work/shared.conf"
start_game shared --replay "$work/caught.keys" --config "$work/shared.conf"
sleep 3
key F12 0.3
case $(title) in
  "Grimpler and Flonkard - saved $work/pictures/flonkard-0001.png") ;;
  *) fail "the title after F12 is '$(title)'" ;;
esac
key n 0
wait_for_end n
facts=$("$png_check" "$work/pictures/flonkard-0001.png") || fail "4:3 shot: $facts"
echo "4:3 flonkard-0001.png: $facts"
[ "$facts" = "1400x1050 depth=8 type=indexed palette=16" ] ||
  fail "the default screenshot is not a 1400x1050 indexed PNG without a pHYs chunk"
if ls "$work/shared" | grep -q flonkard-; then fail "the screenshot went into the game's folder"; fi
