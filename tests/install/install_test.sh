#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR, prefix /usr) and plays
# the installed game as a player would. Headless, it plays in the current
# folder exactly as the build tree's program does, whatever that folder
# holds. A video (as the window) plays from the per-user folder when the
# current folder holds none of the game's files: the first run fills it
# from the shipped data, the next keeps the player's high scores.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
root="$work/stage/usr"
for f in bin/flonkard share/flonkard/flonkard.ini share/flonkard/board.dat \
         share/flonkard/figures.dat share/flonkard/highscor.dat share/applications/flonkard.desktop \
         share/icons/hicolor/scalable/apps/flonkard.svg share/man/man6/flonkard.6.gz \
         share/metainfo/io.github.flonkard.flonkard.metainfo.xml; do
  [ -f "$root/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256; do
  png=$root/share/icons/hicolor/${size}x$size/apps/flonkard.png
  # The PNG header's width and height, four bytes each, most significant first.
  [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
    fail "$png is not ${size}x$size"
done
[ -x "$root/bin/flonkard" ] || fail "the program is not executable"
# FFmpeg's libraries are the video module's, loaded only for a video; the
# installed program finds its module under the prefix it was installed to.
[ -f "$root/lib/flonkard/modules/video-encoder.so" ] || fail "the video module is not installed"
if readelf -d "$root/bin/flonkard" | grep NEEDED | grep -q libav; then
  fail "the program needs FFmpeg's libraries to start"
fi
# libcurl likewise is the score client's HTTP module's, loaded only when a
# score server is set.
[ -f "$root/lib/flonkard/modules/score-http.so" ] || fail "the score client's HTTP module is not installed"
if readelf -d "$root/bin/flonkard" | grep NEEDED | grep -q libcurl; then
  fail "the program needs libcurl to start"
fi
printf 'seed 1\n0 ESC\n' >"$work/short.keys"
(cd "$work" && env -u XDG_DATA_HOME HOME="$work/video-home" "$root/bin/flonkard" --video "$work/v.mp4" \
   --keys "$work/short.keys" --until 200 2>"$work/video.err"; [ $? = 0 ]) ||
  fail "the installed program made no video: $(cat "$work/video.err")"
[ -s "$work/v.mp4" ] || fail "the installed program's video is empty"
# The manual page names the documentation's folder under the prefix installed to.
gzip -dc "$root/share/man/man6/flonkard.6.gz" | grep -q '^\.IR /usr/share/doc/flonkard/' ||
  fail "the manual page under /usr names another documentation folder"
DESTDIR="$work/local" cmake --install "$build" --prefix /usr/local >/dev/null
gzip -dc "$work/local/usr/local/share/man/man6/flonkard.6.gz" |
  grep -q '^\.IR /usr/local/share/doc/flonkard/' ||
  fail "the manual page under /usr/local names another documentation folder"
desktop-file-validate "$root/share/applications/flonkard.desktop" || fail "desktop entry"
# The data is found relative to the program, so no absolute data path is compiled in.
if strings "$root/bin/flonkard" | grep -q '^/.*share/flonkard'; then fail "absolute data path"; fi

# A game at skill 9 in which the player stands still until caught, then "n".
cat > "$work/idle.keys" <<'KEYS'
seed 11
0 ESC
400 9
20000 n
KEYS
shipped=$root/share/flonkard

# The folder rule, headless: the installed program and the build tree's,
# each from a folder with no data, with the board and figures files only,
# and with an initialisation file, in a home of its own. What each says,
# its exit code, its trace and the files it leaves must be the same for
# both, and neither makes or reads a per-user folder.
#   folder    files in it                  exit  what it leaves there
cases="empty     -                             1    -
boardfig  board.dat,figures.dat         0    highscor.dat
ini       flonkard.ini,board.dat,figures.dat 0 highscor.dat"
echo "$cases" | while read -r folder files code leaves; do
  for program in installed build; do
    place=$work/rule/$program/$folder
    mkdir -p "$place/here" "$place/home"
    [ "$files" = - ] || for f in $(echo "$files" | tr , ' '); do cp "$shipped/$f" "$place/here/"; done
    [ $program = installed ] && exe=$root/bin/flonkard || exe=$build/flonkard
    got=0
    (cd "$place/here" && env -u XDG_DATA_HOME HOME="$place/home" "$exe" --headless \
       --keys "$work/idle.keys" --trace "$place/trace" >"$place/out" 2>"$place/err") || got=$?
    [ "$got" = "$code" ] || fail "$program, headless in a folder '$folder': exit $got, not $code"
    [ -z "$(ls -A "$place/home")" ] || fail "$program, headless in '$folder', made $(ls -A "$place/home")"
    [ "$leaves" = - ] || [ -f "$place/here/$leaves" ] || fail "$program in '$folder' left no $leaves"
  done
  for f in trace out err; do
    cmp -s "$work/rule/installed/$folder/$f" "$work/rule/build/$folder/$f" ||
      fail "headless in a folder '$folder': the installed program's $f differs from the build's"
  done
  [ "$(ls "$work/rule/installed/$folder/here")" = "$(ls "$work/rule/build/$folder/here")" ] ||
    fail "headless in a folder '$folder': the two programs left other files"
done
# With no initialisation file, the defaults, said as the game says it.
grep -q "Initialisation file (flonkard.ini) NOT FOUND" "$work/rule/build/boardfig/err" ||
  fail "a folder of board and figures files only: the missing ini was not said"
grep -q "Game Monster Figures file (figures.dat) NOT FOUND" "$work/rule/build/empty/err" ||
  fail "an empty folder: the missing figures file was not said"

# A video from a folder with none of the game's files plays from the
# per-user folder, says so, and fills it from the shipped data.
home="$work/Łucja Jürgen"
mkdir -p "$home" "$work/anywhere"
run() { (cd "$work/anywhere" && env -u XDG_DATA_HOME HOME="$home" "$root/bin/flonkard" \
           --video "$work/v.webm" --video-size 16x16 --keys "$work/idle.keys" "$@"); }

run 2>"$work/err1" || fail "first run: exit $?"
folder="$home/.local/share/flonkard"
for f in flonkard.ini board.dat figures.dat highscor.dat; do
  [ -f "$folder/$f" ] || fail "first run left no $f in the per-user folder"
done
# The shipped high-score file of nine zeros: no false alarm on a first run.
[ "$(cat "$work/err1")" = "flonkard: playing from ~/.local/share/flonkard" ] ||
  fail "first run said: $(cat "$work/err1")"
[ -z "$(ls -A "$work/anywhere")" ] || fail "the game wrote into the current folder"
[ "$(wc -l < "$folder/highscor.dat")" = 9 ] || fail "high-score file is not nine lines"

# The player's own files are never overwritten: a best score for skill 9 and
# an edited initialisation file survive the next run.
printf '0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n60000\r\n' > "$folder/highscor.dat"
printf '! my own settings\r\nNUMBER OF LEVELS\r\n1\r\n' > "$folder/flonkard.ini"
run --trace "$work/t2" 2>"$work/err2" || fail "second run: exit $?"
grep -q '^! my own settings' "$folder/flonkard.ini" || fail "the player's ini was overwritten"
[ "$(sed -n 9p "$folder/highscor.dat" | tr -d '\r')" = 60000 ] || fail "high score lost"
grep -q ' end caught=1 level=1 score=[0-9]* high=60000$' "$work/t2" || fail "high score not used"

# A high-score file that was there and is lost is said to be missing, not
# put back by the next run.
rm "$folder/highscor.dat"
run 2>"$work/err3" || fail "third run: exit $?"
grep -q "High scores file (highscor.dat) NOT FOUND" "$work/err3" || fail "a lost file was not reported"

# Files named on the command line stay where the player ran the game.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$root/bin/flonkard" --video rel.webm \
   --video-size 16x16 --keys "$work/idle.keys" --trace rel.trace 2>/dev/null) || fail "relative run"
[ -f "$work/elsewhere/rel.trace" ] && [ -f "$work/elsewhere/rel.webm" ] || fail "trace or video moved"
[ ! -e "$folder/rel.trace" ] || fail "the trace went into the game folder"

# XDG_DATA_HOME, when set, is the place; the data check looks where the
# window plays, and says so.
(cd "$work/anywhere" && XDG_DATA_HOME="$work/xdg" HOME="$home" "$root/bin/flonkard" --check \
   >"$work/check.out" 2>"$work/check.err") || fail "XDG check: exit $?: $(cat "$work/check.out")"
[ -f "$work/xdg/flonkard/highscor.dat" ] || fail "XDG_DATA_HOME was not used"
[ "$(cat "$work/check.err")" = "flonkard: checking the files in $work/xdg/flonkard" ] ||
  fail "the check said: $(cat "$work/check.err")"

# An initialisation file in the current folder is used as it stands (a
# video leaves the high scores as they are).
cp "$shipped/"{flonkard.ini,board.dat,figures.dat} "$work/anywhere/"
(cd "$work/anywhere" && HOME="$work/otherhome" "$root/bin/flonkard" --video "$work/v.webm" \
   --video-size 16x16 --keys "$work/idle.keys" 2>"$work/err4") || fail "local run: exit $?"
! grep -q "playing from" "$work/err4" || fail "the local run said: $(cat "$work/err4")"
[ ! -e "$work/otherhome/.local/share/flonkard" ] || fail "a local game made a per-user folder"
echo "install layout, the folder rule headless, and the per-user folder: all checks passed"
