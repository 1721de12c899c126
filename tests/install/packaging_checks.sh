#!/bin/sh
# The packager's checkers, one a run: the manual page through groff with
# every warning on, the AppStream metainfo through appstreamcli, and the
# Debian package from cpack through lintian, unpacked and started from its
# menu entry. A missing checker skips (77); anything it finds fails.
# Usage: packaging_checks.sh man|metainfo|deb SOURCE BUILD FLONKARD
set -u
what=$1
source=$2
build=$3
flonkard=$4
fail() { echo "FAIL: $*"; exit 1; }
need() { command -v "$1" >/dev/null 2>&1 || { echo "SKIP: $1 is not installed"; exit 77; }; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $what in
man)
  need groff
  groff -ww -man -z "$source/desktop/flonkard.6" >"$work/out" 2>&1 || fail "groff: $(cat "$work/out")"
  [ ! -s "$work/out" ] || fail "groff warns: $(cat "$work/out")"
  # Every option of --help is in the manual page.
  "$flonkard" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' >"$work/options"
  [ -s "$work/options" ] || fail "--help lists no options"
  sed 's/\\-/-/g' "$source/desktop/flonkard.6" >"$work/page"
  while read -r option; do
    grep -q -- "$option" "$work/page" || fail "the manual page does not mention $option"
  done <"$work/options"
  echo "manual page: groff -ww clean, $(wc -l <"$work/options") options all described"
  ;;
metainfo)
  need appstreamcli
  appstreamcli validate --no-net "$source/desktop/io.github.flonkard.flonkard.metainfo.xml" ||
    fail "appstreamcli validate"
  ;;
deb)
  need cpack
  need dpkg-deb
  need lintian
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(tail -n 5 "$work/cpack.log")"
  deb=$(ls "$work"/out/flonkard_*.deb)
  [ -f "$deb" ] || fail "cpack made no .deb"
  # lintian leaves files of its own in the temporary folder: let them go with ours.
  # Its informational tags too: the hardening and stripping Debian expects
  # are among them. A first upload closes no bug, and that is all lintian may
  # say; the spelling check reads the pieces of messages the compiler builds
  # in code ("colum" of "a tab at column") and is left aside.
  TMPDIR=$work lintian --info --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
  grep -v 'root privileges' "$work/lintian"
  grep '^[EWIX]: ' "$work/lintian" | grep -v ': initial-upload-closes-no-bugs' |
    grep -v ': spelling-error-in-binary ' >"$work/findings"
  [ ! -s "$work/findings" ] || fail "lintian: $(cat "$work/findings")"
  # Its libraries are those the binary needs, as dpkg-shlibdeps finds them.
  depends=$(dpkg-deb -f "$deb" Depends)
  # The video module's FFmpeg libraries among them: the one package makes
  # videos; and the score client's libcurl.
  for library in libsdl2-2.0-0 libpng16-16 libc6 libavcodec libavformat libcurl4; do
    case $depends in *"$library"*) ;; *) fail "the package does not depend on $library: $depends" ;; esac
  done
  # The manual page names the documentation where the package puts it.
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man6/flonkard.6.gz | gzip -dc |
    grep -q '^\.IR /usr/share/doc/flonkard/' || fail "the manual page names another documentation folder"
  # Unpacked, the menu entry starts the packaged program from anywhere.
  dpkg-deb -x "$deb" "$work/root"
  for f in usr/bin/flonkard usr/lib/flonkard/modules/video-encoder.so \
           usr/lib/flonkard/modules/score-http.so usr/share/man/man6/flonkard.6.gz usr/share/metainfo/io.github.flonkard.flonkard.metainfo.xml \
           usr/share/applications/flonkard.desktop usr/share/doc/flonkard/copyright \
           usr/share/icons/hicolor/16x16/apps/flonkard.png usr/share/icons/hicolor/256x256/apps/flonkard.png; do
    [ -f "$work/root/$f" ] || fail "the package has no $f"
  done
  exec=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/flonkard.desktop")
  # (Its data check looks where its window would play: the per-user folder.)
  mkdir -p "$work/home" "$work/anywhere"
  (cd "$work/anywhere" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
     PATH="$work/root/usr/bin:$PATH" $exec --check >"$work/err" 2>&1) ||
    fail "'$exec --check' from the menu entry: $(cat "$work/err")"
  [ -f "$work/home/.local/share/flonkard/highscor.dat" ] || fail "the packaged game made no game folder"
  echo "$(basename "$deb"): lintian says only initial-upload-closes-no-bugs; '$exec' from its menu entry finds its data"
  ;;
*)
  echo "usage: packaging_checks.sh man|metainfo|deb SOURCE BUILD FLONKARD" >&2
  exit 2
  ;;
esac
