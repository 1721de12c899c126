#!/bin/sh
# The dot-eating tone as the audio device receives it: SDL's disk driver
# writes the stream to a file. Raw, it must hold one stretch of exactly
# 21 ms of 300 Hz, below full scale; through the speaker's filter (the
# default) the same pitch, starting and ending within half a millisecond of
# the raw tone, no louder at its peak. Usage: tone_to_disk.sh WINDOW_PROBE AUDIO_MEASURE
set -u
probe=$1
measure=$2
# What runs the two programs here, if anything (wine, for the Windows build).
runner=${FLONKARD_RUNNER:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# play NAME OPTION...: the probe's tone into $work/NAME.raw. The window goes
# to SDL's dummy display, the sound to the file.
play() {
  name=$1
  shift
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" \
    ${runner:+"$runner"} "$probe" --sound-only "$@" >"$work/probe.log" 2>&1 || fail "probe failed: $(cat "$work/probe.log")"
}
field() { sed -n "s/^tone .* $1=\([0-9.]*\).*$/\1/p" "$2"; }
peak() { sed -n 's/^total=.* peak_dbfs=\(.*\)$/\1/p' "$1"; }

play raw --raw-speaker
${runner:+"$runner"} "$measure" "$work/raw.raw" >"$work/raw" || fail "cannot read $work/raw.raw"
echo "raw: $(cat "$work/raw" | tr '\n' ' ')"
[ "$(grep -c '^tone ' "$work/raw")" = 1 ] || fail "raw: not exactly one tone"
[ "$(field samples "$work/raw")" = 1008 ] || fail "raw: the tone is not 1008 samples (21 ms)"
awk -v hz="$(field hz "$work/raw")" 'BEGIN { exit !(hz > 299 && hz < 301) }' ||
  fail "raw: the tone is $(field hz "$work/raw") Hz"
awk -v db="$(peak "$work/raw")" 'BEGIN { exit !(db <= -6 && db > -20) }' ||
  fail "raw: peak at $(peak "$work/raw") dBFS"

# Both measured where they are above 30% of their peak, which leaves out
# the filter's fading tail, from the first sound in their file: how far the
# stream had got when the tone was switched on differs from run to run by
# whole buffers of the device.
${runner:+"$runner"} "$measure" "$work/raw.raw" --level 0.3 >"$work/raw-level"
play filtered
${runner:+"$runner"} "$measure" "$work/filtered.raw" >"$work/filtered-sound" || fail "cannot read filtered.raw"
${runner:+"$runner"} "$measure" "$work/filtered.raw" --level 0.3 >"$work/filtered"
echo "filtered: $(cat "$work/filtered" | tr '\n' ' ')"
[ "$(grep -c '^tone ' "$work/filtered")" = 1 ] || fail "filtered: not exactly one tone"
awk -v a="$(field start "$work/raw-level")" -v b="$(field start "$work/filtered")" \
  -v m="$(field samples "$work/raw-level")" -v n="$(field samples "$work/filtered")" \
  -v a0="$(field start "$work/raw")" -v b0="$(field start "$work/filtered-sound" | head -n 1)" \
  'BEGIN { d = (b - b0) - (a - a0); e = (b + n - b0) - (a + m - a0)
    exit !(d >= -24 && d <= 24 && e >= -24 && e <= 24) }' ||
  fail "filtered: the tone moved: raw $(cat "$work/raw-level") from $(field start "$work/raw")," \
    "filtered $(cat "$work/filtered") from $(field start "$work/filtered-sound" | head -n 1)"
awk -v hz="$(field hz "$work/filtered")" 'BEGIN { exit !(hz > 299 && hz < 301) }' ||
  fail "filtered: the tone is $(field hz "$work/filtered") Hz"
awk -v f="$(peak "$work/filtered")" -v r="$(peak "$work/raw")" 'BEGIN { exit !(f <= r && f > -20) }' ||
  fail "filtered: peak at $(peak "$work/filtered") dBFS, raw $(peak "$work/raw")"

# Muted, nothing is played at all.
play muted --mute
if [ -s "$work/muted.raw" ] && ${runner:+"$runner"} "$measure" "$work/muted.raw" | grep -q '^tone '; then
  fail "--mute still sounds"
fi
echo "raw and filtered tones measured as expected; muted run silent"
