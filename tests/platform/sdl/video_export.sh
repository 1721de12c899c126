#!/bin/sh
# The replay player's videos, by real X keys: V makes a video of the whole
# recording, [ and ] mark a part of it for the next; each is made beside
# the screenshots as flonkard-0001.mp4, ... while the window plays on, the
# title says when it is saved, and the player's high scores stay as they
# were. Usage: video_export.sh FLONKARD DATA VIDEO_PROBE
flonkard=$1
data=$2
probe=$3
needs=
. "$(dirname "$0")/xvfb_session.sh"
start_display 1600x1200

# Skill 9, a few steps; caught at 6.9 s, the player says no at 40 s.
printf 'seed 99\n0 ESC\n400 9\n800 UP\n900 LEFT\n1000 RIGHT RIGHT\n1500 DOWN\n40000 n\n' \
  >"$work/game.keys"
data_folder plain
(cd "$work/plain" && "$flonkard" --headless --keys "$work/game.keys" --record "$work/rec.keys" \
  >/dev/null 2>&1) || fail "the headless run failed"

data_folder watch
scores=$(cksum <"$work/watch/highscor.dat")
printf 'screenshot folder = %s\n' "$work/videos" >"$work/videos.conf"
start_game watch --replay "$work/rec.keys" --config "$work/videos.conf"
wait_until 30 "the window did not open" sh -c "xdotool getwindowname $window >/dev/null"
key space
wait_until 30 "Space did not pause: '$(title)'" sh -c "xdotool getwindowname $window | grep -q 'PAUSED at'"
key Home
wait_until 30 "Home did not go to the start: '$(title)'" sh -c "xdotool getwindowname $window | grep -q 'PAUSED at 0:00.000'"
key v
wait_until 60 "V made no video: '$(title)'" sh -c "xdotool getwindowname $window | grep -q 'saved .*flonkard-0001.mp4'"
# The part from 5 s to 15 s.
key Right bracketleft Right Right bracketright
wait_until 30 "] marked no end: '$(title)'" sh -c "xdotool getwindowname $window | grep -q 'the video ends at 0:15.000'"
key v
wait_until 60 "V made no second video: '$(title)'" sh -c "xdotool getwindowname $window | grep -q 'saved .*flonkard-0002.mp4'"

whole=$("$probe" "$work/videos/flonkard-0001.mp4") || fail "the first video cannot be read"
part=$("$probe" "$work/videos/flonkard-0002.mp4") || fail "the second video cannot be read"
echo "$whole" | grep -q '^h264 1400x1050 40\.0[0-9]* aac$' || fail "the whole recording's video: $whole"
echo "$part" | grep -q '^h264 1400x1050 10\.0[0-9]* aac$' || fail "the part's video: $part"
[ "$(cksum <"$work/watch/highscor.dat")" = "$scores" ] || fail "making the videos changed the high scores"
xdotool windowclose "$window" 2>/dev/null || kill "$game"
wait_for_end "closing the window"

# On a full disk (a file-size limit, which the video's process takes from
# the window's; the window's own files are smaller) V makes nothing: the
# title says so, and nothing is left beside the screenshots.
cat >"$work/limited" <<EOF
#!/bin/sh
trap '' XFSZ
ulimit -f 100
exec "$flonkard" "\$@"
EOF
chmod +x "$work/limited"
printf 'screenshot folder = %s\n' "$work/full-videos" >"$work/full.conf"
data_folder full
unlimited=$flonkard
flonkard=$work/limited
audio_driver=dummy
start_game full --replay "$work/rec.keys" --config "$work/full.conf"
flonkard=$unlimited
key v
wait_until 60 "V on a full disk said nothing: '$(title)'" sh -c \
  "xdotool getwindowname $window | grep -q 'the video could not be made'"
left=$(ls -A "$work/full-videos")
[ -z "$left" ] || fail "V on a full disk left: $left"
xdotool windowclose "$window" 2>/dev/null || kill "$game"
wait_for_end "closing the window"
echo "the replay player's videos: $whole; $part; none on a full disk"
