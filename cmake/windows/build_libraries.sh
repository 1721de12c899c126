#!/usr/bin/env bash
# Builds SDL2, libpng and GoogleTest for 64-bit Windows from Debian's own
# source packages (zlib for Windows is packaged) into PREFIX, once: PREFIX is
# named by the versions, so a new version builds anew beside the old.
# Usage: build_libraries.sh PREFIX SDL2-VERSION LIBPNG-VERSION
set -euo pipefail
prefix=$1 sdl_version=$2 png_version=$3
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$prefix/.complete" ] && exit 0
# One build at a time: a second run (another checkout's, CI's) waits for
# the first and then finds the libraries made, rather than removing them
# half built.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  echo "Waiting for another build of the Windows libraries in $prefix"
  flock 9
fi
[ -f "$prefix/.complete" ] && exit 0

work=$(mktemp -d "${TMPDIR:-/tmp}/flonkard-windows-libs.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
jobs=${FLONKARD_JOBS:-$(nproc)}
configure() {
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
    -DFLONKARD_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

cd "$work"
# Unpacked with Debian's patches applied, as Debian builds them.
apt-get source -q "libsdl2=$sdl_version" "libpng1.6=$png_version" >/dev/null 2>&1 ||
  apt-get source -q "libsdl2=$sdl_version" "libpng1.6=$png_version"

echo "Building SDL2 $sdl_version for Windows"
configure libsdl2-*/ sdl-build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
cmake --build sdl-build -j"$jobs" >/dev/null
cmake --install sdl-build >/dev/null

echo "Building libpng $png_version for Windows"
configure libpng1.6-*/ png-build -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
  -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
cmake --build png-build -j"$jobs" >/dev/null
cmake --install png-build >/dev/null

echo "Building GoogleTest for Windows"
configure /usr/src/googletest gtest-build -DBUILD_GMOCK=OFF
cmake --build gtest-build -j"$jobs" >/dev/null
cmake --install gtest-build >/dev/null

touch "$prefix/.complete"
