# Cross-building for 64-bit Windows with Debian's mingw-w64 (POSIX threads,
# for std::thread and <mutex>). FLONKARD_WINDOWS_PREFIX names the folder with
# SDL2, libpng and GoogleTest built for Windows (see build_libraries.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)

set(FLONKARD_WINDOWS_PREFIX "$ENV{FLONKARD_WINDOWS_PREFIX}" CACHE PATH
    "SDL2, libpng and GoogleTest built for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${FLONKARD_WINDOWS_PREFIX})
# Programs (the code generators, wine) from this machine; everything linked
# in from the Windows folders only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program that needs only the system's DLLs: the C++ runtime, winpthread
# and the libraries linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Tests and generators run the Windows programs through wine, quiet, in a
# wine folder of the build's own (FLONKARD_WINEPREFIX), never the user's,
# by FLONKARD_RUN_WITH_WINE (which keeps wine's own leftovers in that folder).
find_program(FLONKARD_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(FLONKARD_WINE)
  set(FLONKARD_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH "wine's folder for the tests")
  set(FLONKARD_RUN_WITH_WINE ${CMAKE_CURRENT_LIST_DIR}/run_with_wine.sh)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${FLONKARD_WINEPREFIX}
      ${FLONKARD_RUN_WITH_WINE})
endif()
# zlib is packaged for Windows both as a DLL and as a library to link in:
# the latter.
set(ZLIB_LIBRARY /usr/${mingw}/lib/libz.a CACHE FILEPATH "zlib for Windows, linked in")
