#!/usr/bin/env bash
# Windows, under wine: a player whose name is outside ASCII. The installed
# game's data check, started from an empty folder, fills its per-user folder
# in %LOCALAPPDATA%\flonkard, where the window plays; a game played there
# saves a high score and reads it back; in a window it makes its settings
# file in %APPDATA%\flonkard. wine names
# the profile folder (C:\users\NAME) after $USER, in a wine folder of the
# test's own, made for this player once a run: every wine program of one
# folder shares its registry, which holds the profile's paths, so another
# user's programs must not run in it meanwhile.
# Usage: user_named_outside_ascii.sh PROGRAM DATA RUN_WITH_WINE WORK (RUN_WITH_WINE:
# cmake/windows/run_with_wine.sh, which runs wine and its server)
set -euo pipefail
program=$1 data=$2 wine=$3 work=$4
player='Łucja Jürgen'
prefix=$work/wine
export USER=$player LOGNAME=$player WINEPREFIX=$prefix WINEDEBUG=-all
# Without the browser and .NET runtimes wine would offer to install.
export WINEDLLOVERRIDES='mscoree,mshtml='
unset DISPLAY WAYLAND_DISPLAY
xvfb=
finish() {
  "$wine" wineserver -k 2>/dev/null || true
  "$wine" wineserver -w 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
rm -rf "$work"
mkdir -p "$work"
trap finish EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

"$wine" cmd /c exit </dev/null >"$work/wineboot.log" 2>&1 ||
  fail "wine could not make its folder: $(cat "$work/wineboot.log")"
profile=$prefix/drive_c/users/$player
[ -d "$profile" ] || fail "wine made no profile folder for $player: $(ls "$prefix/drive_c/users")"
games=$profile/AppData/Local/flonkard
settings=$profile/AppData/Roaming/flonkard

# Installed as the installer lays it out, into a folder named outside ASCII.
installed="$work/Spiele Ö"
mkdir -p "$installed/data" "$work/elsewhere"
cp "$program" "$installed/flonkard.exe"
cp "$data"/{flonkard.ini,board.dat,figures.dat,highscor.dat} "$installed/data/"

(cd "$work/elsewhere" && "$wine" "$installed/flonkard.exe" --check </dev/null >check.txt 2>&1) ||
  fail "the check from an empty folder: exit code $?: $(cat "$work/elsewhere/check.txt")"
for file in "$work"/elsewhere/*.dat "$work"/elsewhere/*.ini; do
  [ ! -e "$file" ] || fail "the check made a file here, not in its own folder: $file"
done
[ -f "$games/board.dat" ] || fail "the check filled no per-user folder $games"

# play KEYS: a headless game in the per-user folder (on wine's drive C:,
# so its keys and trace are there too), its trace in trace.txt.
play() {
  printf '%b' "$1" >"$games/game.keys"
  (cd "$games" && "$wine" "$installed/flonkard.exe" --headless --keys game.keys \
    --trace trace.txt </dev/null >"$work/elsewhere/stdout.txt" 2>"$work/elsewhere/stderr.txt") ||
    fail "exit code $?: $(cat "$work/elsewhere/stderr.txt")"
  [ ! -s "$work/elsewhere/stderr.txt" ] || fail "the game said: $(cat "$work/elsewhere/stderr.txt")"
}

# Two dots eaten at skill 1: 34 points, saved in the per-user folder.
play 'seed 7\n0 ESC\n400 1\n2000 RIGHT\n2300 RIGHT\n300000 n\n'
[ "$(cat "$games/highscor.dat")" = "$(printf '34\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r')" ] ||
  fail "the high scores saved in $games: $(od -c "$games/highscor.dat" 2>&1 | head -3)"
grep -q ' board\.dat$' "$games/.shipped-files" || fail "the folder kept no list of its shipped files"
# A game in which the player never moves shows them as the high score.
play 'seed 7\n0 ESC\n400 1\n300000 n\n'
grep -q ' end caught=1 level=1 score=0 high=34$' "$games/trace.txt" ||
  fail "the next game did not read the high score back: $(grep ' end ' "$games/trace.txt")"

# In a window on a virtual display, the game makes its settings file as it
# starts; it is then ended with the rest of this wine folder's programs.
if command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for ((tries = 600; tries > 0; tries--)); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
  (cd "$work/elsewhere" && SDL_AUDIODRIVER=dummy exec "$wine" "$installed/flonkard.exe" \
    </dev/null >window.log 2>&1) &
  game=$!
  for ((tries = 1200; tries > 0; tries--)); do
    [ -s "$settings/flonkard.conf" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$settings/flonkard.conf" ] ||
    fail "no settings file in $settings: $(cat "$work/elsewhere/window.log")"
  grep -q '^# The settings of Grimpler and Flonkard' "$settings/flonkard.conf" ||
    fail "the settings file is not the one a first run makes: $(head -3 "$settings/flonkard.conf")"
  "$wine" wineserver -k
  wait "$game" || true
else
  echo "Xvfb is not installed: the settings file in a window is not tried"
fi
echo "PASS: $games and $settings"
