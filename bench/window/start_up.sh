#!/bin/sh
# Start-up side by side: exec -> window mapped of an idle DOSBox at its own
# prompt and of the game (at its first help page), in turn, each on a
# fresh X server of its own (Xvfb 1920x1080 with evilwm), RUNS pairs (9
# unless told); then each one's median and the pairs' median ratio. A
# first start of the game, left out, makes its settings file.
# Usage: start_up.sh BUILD DATA [RUNS]
set -u
build=$(cd "$1" && pwd)
data=$(cd "$2" && pwd)
runs=${3:-9}
flonkard=$build/flonkard
watch=$build/bench/window/map_watch
for tool in Xvfb evilwm xprop dosbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool"; exit 2; }
done
[ -x "$watch" ] || { echo "build the bench programs first"; exit 2; }

. "$(dirname "$0")/bench_session.sh"

# started NAME COMMAND...: its exec -> mapped in ms, appended to work/NAME.
started() {
  name=$1
  shift
  start_x
  "$watch" "$@" >"$work/watch" 2>/dev/null
  prog=$(awk '/^pid/ { print $2 }' "$work/watch")
  awk '/^mapped/ { print $2 }' "$work/watch" >>"$work/$name"
  stop_x
}

mkdir -p "$work/play"
cp "$data"/* "$work/play/"
cd "$work/play" || exit 1
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
started first "$flonkard"
i=0
while [ "$i" -lt "$runs" ]; do
  started dosbox dosbox
  started game "$flonkard"
  i=$((i + 1))
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
paste "$work/dosbox" "$work/game" | awk '{ print $2 / $1 }' >"$work/ratio"
printf 'exec -> window mapped, %d pairs in turn, ms:\n' "$runs"
printf '  dosbox %s\n  game   %s\n' "$(tr '\n' ' ' <"$work/dosbox")" "$(tr '\n' ' ' <"$work/game")"
printf 'medians: dosbox %s ms, game %s ms; median of the pairs'"'"' ratios game/dosbox %s\n' \
  "$(median "$work/dosbox")" "$(median "$work/game")" "$(median "$work/ratio")"
