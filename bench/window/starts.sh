#!/bin/sh
# Starts the game in a window again and again under evilwm, on one Xvfb
# 1920x1080: each start must show a window and answer Ctrl-C with exit code
# 255 within a second. Usage: starts.sh FLONKARD DATA [STARTS [LOAD]]
# (50 starts, no busy loops beside, unless told).
set -u
flonkard=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
data=$(cd "$2" && pwd)
starts=${3:-50}
load=${4:-0}
. "$(dirname "$0")/bench_session.sh"

start_busy_loops "$load"
start_x
mkdir -p "$work/play"
cp "$data"/* "$work/play/"

failed=0
worst=0
n=1
while [ "$n" -le "$starts" ]; do
  (cd "$work/play" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null exec "$flonkard" \
    >"$work/game.log" 2>&1) &
  prog=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Grimpler and Flonkard$' |
    head -n 1)
  if [ -z "$window" ]; then
    echo "start $n: no window: $(cat "$work/game.log")"
    failed=$((failed + 1))
    kill -9 "$prog" 2>/dev/null
    wait "$prog" 2>/dev/null
    n=$((n + 1))
    continue
  fi
  sent=$(now_ms)
  xdotool key --window "$window" ctrl+c 2>/dev/null
  while kill -0 "$prog" 2>/dev/null && [ $(($(now_ms) - sent)) -lt 5000 ]; do sleep 0.01; done
  took=$(($(now_ms) - sent))
  if kill -0 "$prog" 2>/dev/null; then
    echo "start $n: still running 5 s after Ctrl-C"
    kill -9 "$prog"
    failed=$((failed + 1))
  fi
  wait "$prog"
  code=$?
  [ "$took" -gt "$worst" ] && worst=$took
  if [ "$code" != 255 ] || [ "$took" -gt 1000 ]; then
    echo "start $n: exit code $code after $took ms: $(head -c 300 "$work/game.log")"
    failed=$((failed + 1))
  fi
  grep -q "error" "$work/game.log" && echo "start $n: $(grep error "$work/game.log" | head -n 1)"
  prog=
  n=$((n + 1))
done
echo "$starts starts, $failed failed, slowest Ctrl-C answered in $worst ms"
[ "$failed" = 0 ]
