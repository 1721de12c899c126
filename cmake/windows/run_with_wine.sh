#!/bin/sh
# Runs a Windows program (or, given "wineserver", wine's server) here under
# wine, quiet, in the wine folder that WINEPREFIX names: the build's own.
# wine makes a folder for its server's socket in TMPDIR and never removes
# it; here that folder is made inside the wine folder, and goes with it.
# Every wine program of one wine folder must see the same TMPDIR, or each
# starts a server of its own.
# Usage: WINEPREFIX=FOLDER run_with_wine.sh PROGRAM|wineserver ARGUMENT...
: "${WINEPREFIX:?names the wine folder}"
TMPDIR=$WINEPREFIX
WINEDEBUG=-all
# wine's menu builder would copy an installer's Start-menu entries into the
# real desktop's menus, in the real home.
WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export TMPDIR WINEDEBUG WINEDLLOVERRIDES
# A program that needs a DLL it does not come with must fail here, as it
# would on the player's Windows.
unset WINEPATH
if [ "${1:-}" = wineserver ]; then
  shift
  exec wineserver "$@"
fi
# Debian's wine command picks the 64-bit loader when there is no 32-bit wine.
for wine in /usr/lib/wine/wine64 wine64 wine; do
  command -v "$wine" >/dev/null 2>&1 && exec "$wine" "$@"
done
echo "run_with_wine.sh: wine is not installed" >&2
exit 127
