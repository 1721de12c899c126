#!/bin/sh
# The game built and started from anywhere: ./build/flonkard from the
# repository's root, where there is no initialisation file, plays in a
# window from the per-user folder (filled from the build's copy of the
# shipped data) and says so in its first notice; a headless run there
# still reads the current folder only, as recordings need.
# Usage: start_anywhere.sh FLONKARD DATA
flonkard=$1
data=$2
. "$(dirname "$0")/xvfb_session.sh"
start_display
root=$(cd "$data/.." && pwd)
[ ! -e "$root/flonkard.ini" ] || { echo "SKIP: $root holds a flonkard.ini"; exit 77; }
folder=$HOME/.local/share/flonkard

# The session's start_game plays in a data folder; this one in the root.
(cd "$root" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
  exec "$flonkard" --trace "$work/trace" >"$work/game.log" 2>&1) &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible \
  --name '^Grimpler and Flonkard - playing from ~/.local/share/flonkard$' | head -n 1)
[ -n "$window" ] || fail "no window told where it plays from: $(cat "$work/game.log")"
wait_until 30 "the window did not take the keyboard" timeout 5 xdotool windowfocus --sync "$window"
wait_until 30 "the game did not start" traced "$work/trace" " seed "
read_key "$work/trace" Escape 9
key ctrl+c
wait_for_end Ctrl-C
[ "$code" = 255 ] || fail "exit code $code: $(cat "$work/game.log")"
! grep -q "NOT FOUND" "$work/game.log" || fail "files were not found: $(cat "$work/game.log")"
for f in flonkard.ini board.dat figures.dat highscor.dat; do
  [ -f "$folder/$f" ] || fail "the per-user folder has no $f"
done
[ "$(awk '$2 == "key" { printf "%s ", $3 }' "$work/trace")" = "27 57 " ] ||
  fail "the game did not read ESC and 9"
echo "./build/flonkard from $root: played from ~/.local/share/flonkard"

# Headless, the rules stay: the current folder, which has no data.
printf 'seed 3\n0 ESC\n' >"$work/k.keys"
(cd "$root" && "$flonkard" --headless --keys "$work/k.keys" >"$work/headless.log" 2>&1)
[ $? = 1 ] || fail "a headless run in $root did not stop for its missing files"
grep -q "NOT FOUND" "$work/headless.log" || fail "the headless run did not say what it missed"
