#!/bin/sh
# The cost of --video, by hand: the wall and CPU seconds and the size of
# the video of the recorded game in tests/rules/game (1.6 s of play, then
# the question waiting until 300 s) and of a 5-minute game of a blind bot
# (an arrow key every 150 ms, another game whenever one ends), as MP4 and
# as WebM at 1400x1050. Usage: video_bench.sh BUILD [MINUTES]
set -eu
build=$(cd "$1" && pwd)
minutes=${2:-5}
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$source/tests/rules/game/flonkard.ini" "$source/tests/rules/game/board.dat" \
   "$source/tests/rules/game/figures.dat" .
cp "$source/tests/rules/game/game.keys" recorded.keys

# The bot: past the help pages at skill 9, then a random arrow key every
# 150 ms; every 3 s "y", Esc and 9, which answer the question after a game
# and start another (during play the Esc is the random jump, the rest
# does nothing). Ends by Ctrl-Break at the last moment.
awk -v ms=$((minutes * 60000)) 'BEGIN {
  print "seed 1"; print "0 ESC"; print "400 9"
  split("UP DOWN LEFT RIGHT", way, " "); x = 12345
  for (t = 1000; t < ms; t += 150) {
    x = (x * 1103515245 + 12345) % 2147483648
    line = t " " way[int(x / 65536) % 4 + 1]
    if (t % 3000 == 1000) line = line " y ESC 9"
    print line
  }
  print ms " BREAK"
}' >bot.keys

printf '%-14s %10s %8s %8s %10s %8s\n' video "game s" "wall s" "CPU s" bytes "wall/game"
for keys in recorded bot; do
  for kind in mp4 webm; do
    out=$keys.$kind
    /usr/bin/time -f '%e %U %S' -o times "$build/flonkard" --video "$out" --keys $keys.keys \
      --trace trace.txt flonkard.ini 2>/dev/null || true
    game=$(awk 'END { printf "%.1f", $1 / 1000 }' trace.txt)
    # The last line: a run that ends by Ctrl-Break has its exit code above.
    read -r wall user system <<EOT
$(tail -n 1 times)
EOT
    size=$(stat -c %s "$out")
    awk -v o="$out" -v g="$game" -v w="$wall" -v c="$user" -v k="$system" -v s="$size" \
      'BEGIN { printf "%-14s %10s %8.2f %8.2f %10d %8.3f\n", o, g, w, c + k, s, w / g }'
  done
done
