#!/bin/sh
# Where the window plays, as a player meets it: the program installed by
# cmake --install into a scratch prefix and the build tree's, each started
# in a folder with no data, with the board and figures files only, and with
# an initialisation file, in a home of its own. Only the folder without any
# of the game's files plays from the per-user folder, and says so in its
# first notice; the others play where they are and leave the per-user
# folder unmade. Then a recording made in the window from an empty folder
# is made into a video from another empty folder, and refused, naming the
# file, the folder and where it was made, from a folder of other files.
# Usage: folder_rule_window.sh BUILD SESSION (xvfb_session.sh)
build=$1
session=$2
flonkard=$build/flonkard
data=
. "$session"
start_display
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"
shipped=$work/prefix/share/flonkard

# start_in PLACE PROGRAM TITLE OPTION...: the game in PLACE/here, with
# PLACE/home its home, until its window shows TITLE; sets game and window.
start_in() {
  place=$1
  exe=$2
  name=$3
  shift 3
  (cd "$place/here" && HOME="$place/home" SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$place/audio.raw" exec "$exe" "$@" >"$place/game.log" 2>&1) &
  game=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --all --pid "$game" --name "^$name\$" |
    head -n 1)
  [ -n "$window" ] || fail "$place: no window '$name' appeared: $(cat "$place/game.log")"
  wait_until 30 "the window did not take the keyboard" timeout 5 xdotool windowfocus --sync "$window"
}

#   folder    files in it                         title
cases="empty     -                                    Grimpler and Flonkard - playing from ~/.local/share/flonkard
boardfig  board.dat,figures.dat                Grimpler and Flonkard
ini       flonkard.ini,board.dat,figures.dat   Grimpler and Flonkard"
for program in installed build; do
  [ $program = installed ] && exe=$work/prefix/bin/flonkard || exe=$flonkard
  echo "$cases" | while read -r folder files name; do
    place=$work/$program/$folder
    mkdir -p "$place/here" "$place/home"
    [ "$files" = - ] || for f in $(echo "$files" | tr , ' '); do cp "$shipped/$f" "$place/here/"; done
    start_in "$place" "$exe" "$name" --trace "$place/trace"
    wait_until 30 "$program in '$folder': the game did not start" traced "$place/trace" " seed "
    read_key "$place/trace" Escape
    key ctrl+c
    wait_for_end Ctrl-C
    [ "$code" = 255 ] || fail "$program in '$folder': exit code $code: $(cat "$place/game.log")"
    user=$place/home/.local/share/flonkard
    if [ "$folder" = empty ]; then
      [ -f "$user/board.dat" ] && [ -f "$user/flonkard.ini" ] ||
        fail "$program in an empty folder: the per-user folder was not filled"
      ! grep -q "NOT FOUND" "$place/game.log" || fail "$program: $(cat "$place/game.log")"
    else
      [ ! -e "$user" ] || fail "$program in '$folder' made a per-user folder"
    fi
  done || exit 1
done
echo "the window's folder rule: the installed and the build tree's programs alike"

# Recorded in the window from an empty folder: Escape, skill 9, Ctrl+C.
place=$work/recorded
mkdir -p "$place/here" "$place/home"
start_in "$place" "$work/prefix/bin/flonkard" \
  "Grimpler and Flonkard - playing from ~/.local/share/flonkard" --record "$work/rec.keys" \
  --trace "$place/trace"
wait_until 30 "the recorded game did not start" traced "$place/trace" " seed "
read_key "$place/trace" Escape 9
key ctrl+c
wait_for_end Ctrl-C
grep -q '^# data ini [0-9a-f]* board [0-9a-f]* figures [0-9a-f]* folder ~/.local/share/flonkard$' \
  "$work/rec.keys" || fail "the recording names no data folder: $(cat "$work/rec.keys")"

# Made into a video from another empty folder, in the same home.
mkdir -p "$work/other"
(cd "$work/other" && HOME="$place/home" "$work/prefix/bin/flonkard" --video "$work/other/rec.webm" \
  --video-size 64x48 --keys "$work/rec.keys" --trace "$work/other/trace" >"$work/other/log" 2>&1)
code=$?
[ "$code" = 255 ] || fail "the video of the recording: exit code $code: $(cat "$work/other/log")"
[ -s "$work/other/rec.webm" ] || fail "no video was made: $(cat "$work/other/log")"
grep -v ' key \| tone \| turn ' "$place/trace" | sed '$d' >"$work/played"
grep -v ' key \| tone \| turn ' "$work/other/trace" | sed '$d' >"$work/made"
cmp -s "$work/played" "$work/made" || fail "the video played another game than the window"

# From a folder holding a board file only, the game plays there, and the
# recording is refused for what that folder lacks.
mkdir -p "$work/boardonly"
cp "$shipped/board.dat" "$work/boardonly/"
(cd "$work/boardonly" && HOME="$place/home" "$work/prefix/bin/flonkard" --video \
  "$work/boardonly/rec.webm" --keys "$work/rec.keys" >"$work/boardonly/log" 2>&1)
code=$?
[ "$code" = 1 ] || fail "a folder with a board file only: exit code $code"
said=$(cat "$work/boardonly/log")
[ "$said" = "flonkard: $work/rec.keys: no flonkard.ini in $work/boardonly; the recording was made with the files in ~/.local/share/flonkard; not replayed" ] ||
  fail "a folder with a board file only: $said"
echo "recorded from an empty folder, made into a video from another; refused where a file is missing"
