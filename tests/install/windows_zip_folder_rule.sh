#!/bin/sh
# Where the zip's program plays in its window under wine, as a player meets
# it: from a folder with none of the game's files it plays from its
# per-user folder (%LOCALAPPDATA%\flonkard), filled from the data beside
# it; from a folder with the board and figures files only, or with an
# initialisation file, it plays there and leaves the per-user folder unmade.
# Usage: windows_zip_folder_rule.sh CMAKE CPACK BUILD SESSION (xvfb_session.sh)
cmake=$1
cpack=$2
build=$3
flonkard=
data=
. "$4"
[ -n "$runner" ] || { echo "SKIP: FLONKARD_RUNNER names no wine"; exit 77; }
start_display

"$cpack" -G ZIP -B "$work/packages" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
mkdir "$work/unpacked"
(cd "$work/unpacked" && "$cmake" -E tar xf "$work"/packages/*.zip) || fail "the zip does not unpack"
exe=$(cd "$work/unpacked" && find "$PWD" -iname flonkard.exe)
shipped=${exe%/flonkard.exe}/data
local=$("$runner" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
local=$("$runner" winepath -u "$local" 2>/dev/null)
[ -d "$local" ] || fail "%LOCALAPPDATA% is no folder here: '$local'"
user=$local/flonkard

#   folder    files in it
cases="empty     -
boardfig  board.dat,figures.dat
ini       flonkard.ini,board.dat,figures.dat"
echo "$cases" | while read -r folder files; do
  rm -rf "$user"
  place=$work/$folder
  mkdir -p "$place"
  [ "$files" = - ] || for f in $(echo "$files" | tr , ' '); do cp "$shipped/$f" "$place/"; done
  (cd "$place" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$place/audio.raw" \
    exec "$runner" "$exe" --trace "$place/trace" >"$place/game.log" 2>&1) &
  game=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --all --pid "$game" \
    --name '^Grimpler and Flonkard' | head -n 1)
  [ -n "$window" ] || fail "in '$folder': no window appeared: $(cat "$place/game.log")"
  wait_until 30 "the window did not take the keyboard" timeout 5 xdotool windowfocus --sync "$window"
  wait_until 30 "in '$folder': the game did not start" traced "$place/trace" " seed "
  key alt+F4
  wait_for_end Alt+F4
  [ "$code" = 0 ] || fail "in '$folder': exit code $code: $(cat "$place/game.log")"
  if [ "$folder" = empty ]; then
    [ -f "$user/board.dat" ] && [ -f "$user/flonkard.ini" ] ||
      fail "from an empty folder the per-user folder $user was not filled"
    ! grep -q "NOT FOUND" "$place/game.log" || fail "from an empty folder: $(cat "$place/game.log")"
  else
    [ ! -e "$user" ] || fail "in '$folder' the game made the per-user folder"
  fi
done || exit 1
echo "the zip's window: the per-user folder from an empty folder only"
