#!/bin/sh
# The zip as a player unpacks it, played in a window under wine: the
# program from its own folder, with no DLL beside it, on the data it ships
# (the session of window_under_wine.sh).
# Usage: windows_zip_window.sh CMAKE CPACK BUILD SESSION PNG_CHECK
set -u
cmake=$1
cpack=$2
build=$3
session=$4
png_check=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" -G ZIP -B "$work/packages" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
mkdir "$work/unpacked"
(cd "$work/unpacked" && "$cmake" -E tar xf "$work"/packages/*.zip) || fail "the zip does not unpack"
programs=$(cd "$work/unpacked" && find . -iname '*.exe' -o -iname '*.dll')
[ "$(echo "$programs" | wc -l)" = 1 ] && [ "${programs##*/}" = flonkard.exe ] ||
  fail "the zip holds $programs, not flonkard.exe alone"
folder=$work/unpacked/${programs#./}
folder=${folder%/flonkard.exe}
echo "unpacked: $(cd "$folder" && ls | tr '\n' ' ')"
sh "$session" "$folder/flonkard.exe" "$folder/data" "$png_check"
