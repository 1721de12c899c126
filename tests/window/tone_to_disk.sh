#!/bin/sh
# The dot-eating tone as the audio device receives it: SDL's disk driver
# writes the stream to a file, which must hold one stretch of exactly
# 21 ms of 300 Hz, below full scale. Usage: tone_to_disk.sh WINDOW_PROBE AUDIO_MEASURE
set -u
probe=$1
measure=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The window goes to SDL's dummy display, the sound to the file.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
  "$probe" --sound-only >"$work/probe.log" 2>&1 || fail "probe failed: $(cat "$work/probe.log")"
"$measure" "$work/audio.raw" >"$work/measured" || fail "cannot read $work/audio.raw"
cat "$work/measured"

[ "$(grep -c '^tone ' "$work/measured")" = 1 ] || fail "not exactly one tone"
grep -q '^tone .* samples=1008 ' "$work/measured" || fail "the tone is not 1008 samples (21 ms)"
hz=$(sed -n 's/^tone .* hz=\([0-9.]*\)$/\1/p' "$work/measured")
awk -v hz="$hz" 'BEGIN { exit !(hz > 299 && hz < 301) }' || fail "the tone is $hz Hz"
peak=$(sed -n 's/^total=.* peak_dbfs=\(.*\)$/\1/p' "$work/measured")
awk -v db="$peak" 'BEGIN { exit !(db <= -6 && db > -20) }' || fail "peak at $peak dBFS"

# Muted, nothing is played at all.
rm -f "$work/audio.raw"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
  "$probe" --sound-only --mute >"$work/probe.log" 2>&1 || fail "muted probe failed"
if [ -s "$work/audio.raw" ] && "$measure" "$work/audio.raw" | grep -q '^tone '; then
  fail "--mute still sounds"
fi
echo "tone measured as expected; muted run silent"
