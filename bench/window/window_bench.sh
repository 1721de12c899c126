#!/bin/sh
# The game in a window against an idle DOSBox at its own DOS prompt, each
# on an X server of its own (Xvfb 1920x1080 with evilwm), in one run:
# CPU seconds a second of the program and of its X server, the program's
# peak memory, exec -> window mapped, and for the game wall time over
# virtual time of a recording replayed in the window. Then the cost of a
# present. Usage:
#   window_bench.sh BUILD DATA [SECONDS [LOAD [ROUNDS]]]
# BUILD is the build folder, SECONDS how long CPU is measured in each case
# (10 unless told), LOAD how many busy loops run beside (0 unless told),
# ROUNDS how many times DOSBox and the cases are measured in turn (1 unless
# told; with more, the medians of each round's ratios come last). With
# FLONKARD_BEFORE naming another build folder, each round measures that
# build's game too, before this one's: "before-play" beside "play".
set -u
build=$(cd "$1" && pwd)
data=$(cd "$2" && pwd)
seconds=${3:-10}
load=${4:-0}
rounds=${5:-1}
before=${FLONKARD_BEFORE:+$(cd "$FLONKARD_BEFORE" && pwd)}
flonkard=$build/flonkard
watch=$build/bench/window/map_watch
present=$build/bench/window/present_bench
for tool in Xvfb evilwm xprop dosbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "needs $tool"; exit 2; }
done
[ -x "$watch" ] && [ -x "$present" ] || { echo "build the bench programs first"; exit 2; }

. "$(dirname "$0")/bench_session.sh"

# CPU seconds of every thread of a process, as the scheduler counts them to
# the nanosecond: the clock ticks of /proc/PID/stat come 100 a second, and
# at a few milliseconds a second they would count a dozen of them.
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.6f", s / 1e9 }'; }
peak_mb() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }

# measure NAME COMMAND...: started under map_watch on a fresh X server; CPU
# measured after 2 s of settling. Sets pid, mapped, cpu_prog, cpu_x, peak.
measure() {
  name=$1
  shift
  start_x
  "$watch" "$@" >"$work/watch" 2>"$work/$name.log"
  exec_ms=$(now_ms)
  pid=$(awk '/^pid/ { print $2 }' "$work/watch")
  mapped=$(awk '/^mapped/ { print $2 }' "$work/watch")
  prog=$pid
  sleep 2
  p0=$(cpu "$pid") x0=$(cpu "$xvfb") t0=$(now_ms)
  sleep "$seconds"
  p1=$(cpu "$pid") x1=$(cpu "$xvfb") t1=$(now_ms)
  peak=$(peak_mb "$pid")
  cpu_prog=$(awk -v a="$p0" -v b="$p1" -v t="$((t1 - t0))" 'BEGIN { printf "%.5f", (b - a) / t * 1000 }')
  cpu_x=$(awk -v a="$x0" -v b="$x1" -v t="$((t1 - t0))" 'BEGIN { printf "%.5f", (b - a) / t * 1000 }')
}

report() {
  total=$(awk -v a="$cpu_prog" -v b="$cpu_x" 'BEGIN { printf "%.5f", a + b }')
  printf '%-13s CPU-s/s %s (program %s + X %s), peak %s MB, exec->mapped %s ms%s\n' "$1" "$total" \
    "$cpu_prog" "$cpu_x" "$peak" "$mapped" "${2:-}"
  echo "$round $1 $total $peak $mapped" >>"$work/results"
}

start_busy_loops "$load"
[ "$load" -gt 0 ] && echo "with $load busy loops beside"

# The game: a recording replayed in the window, ending in a Break at a
# known virtual time. The wall time runs from the window mapped to the end.
until_ms=$(((seconds + 4) * 1000))
printf 'seed 1\n%d BREAK\n' "$until_ms" >"$work/page.keys"
printf 'seed 1\n0 ESC\n%d BREAK\n' "$until_ms" >"$work/prompt.keys"
play_ms=$((until_ms > 90000 ? until_ms : 90000))
{
  printf 'seed 1\n0 ESC\n400 5\n'
  t=800
  while [ "$t" -lt "$play_ms" ]; do
    case $(((t / 300) % 4)) in 0) k=RIGHT ;; 1) k=DOWN ;; 2) k=LEFT ;; *) k=UP ;; esac
    [ $((t % 6000)) -lt 300 ] && k="$k y"
    echo "$t $k"
    t=$((t + 300))
  done
  echo "$play_ms BREAK"
} >"$work/play.keys"

# A first start makes the game's settings file; it is left out of the
# figures, as a player starts the game on that first day only.
mkdir -p "$work/first"
cp "$data"/* "$work/first/"
start_x
(cd "$work/first" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$watch" "$flonkard" \
  >"$work/watch" 2>"$work/first.log")
prog=$(awk '/^pid/ { print $2 }' "$work/watch")
stop_x

# One round: DOSBox idle at its own prompt (its configuration in the
# scratch home), then the game in each case, the build before first.
one_round() {
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null measure dosbox dosbox
  report dosbox
  stop_x
  for game in ${before:+"$before/flonkard"} "$flonkard"; do
    for case in page prompt play; do
      name=$case
      [ "$game" = "$flonkard" ] || name=before-$case
      rm -rf "${work:?}/$name"
      mkdir -p "$work/$name"
      cp "$data"/* "$work/$name/"
      cd "$work/$name" || exit 1
      SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null measure "$name" "$game" \
        --replay "$work/$case.keys" --trace "$work/$name/trace"
      cd - >/dev/null || exit 1
      # The end is the trace's last line, written as the game ends; what
      # comes after (closing the window and the sound) is not the game's time.
      until grep -q '^[0-9]* exit ' "$work/$name/trace" 2>/dev/null || ! alive "$pid"; do sleep 0.005; done
      end_ms=$(now_ms)
      while alive "$pid"; do sleep 0.01; done
      virtual=$(awk '$2 == "exit" { print $1 }' "$work/$name/trace")
      ratio=$(awk -v w="$((end_ms - exec_ms))" -v v="$virtual" \
        'BEGIN { printf "%.4f", w / v }')
      turns=$(grep -c ' turn ' "$work/$name/trace")
      report "$name" ", wall/virtual $ratio over $virtual ms ($turns turns)"
      stop_x
    done
  done
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

round=1
while [ "$round" -le "$rounds" ]; do
  [ "$rounds" -gt 1 ] && echo "round $round"
  one_round
  round=$((round + 1))
done

# Each case against the DOSBox of its own round.
awk '$2 == "dosbox" { base = $3; basemem = $4; basemap = $5; next }
  { print $1, $2, $3 / base, $4 / basemem, $5 / basemap }' "$work/results" >"$work/ratios"
echo
awk -v rounds="$rounds" '{ printf "%s%-13s CPU %.3fx an idle DOSBox, memory %.2fx, exec->mapped %.2fx\n",
    (rounds > 1 ? "round " $1 ": " : ""), $2, $3, $4, $5 }' "$work/ratios"
if [ "$rounds" -gt 1 ]; then
  echo
  echo "medians of $rounds rounds:"
  for case in $(awk '!seen[$2]++ { print $2 }' "$work/results"); do
    awk -v c="$case" '$2 == c { print $3 }' "$work/results" >"$work/cpu"
    awk -v c="$case" '$2 == c { print $4 }' "$work/results" >"$work/peak"
    awk -v c="$case" '$2 == c { print $3 }' "$work/ratios" >"$work/ratio"
    line=$(printf '  %-13s CPU-s/s %s (game + X), peak %s MB' "$case" "$(median "$work/cpu")" \
      "$(median "$work/peak")")
    [ "$case" = dosbox ] ||
      line="$line, CPU $(median "$work/ratio" | awk '{ printf "%.3f", $1 }')x an idle DOSBox"
    echo "$line"
  done
fi

echo
start_x
for size in 1400x1050 1900x1000; do
  "$present" "$size" 600
done
stop_x
