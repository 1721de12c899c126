# The Windows packages as a player gets them, under wine. The zip, unpacked
# into a folder with no other DLLs, replays the recorded game exactly; the
# installer installs silently into a folder of the test's, the installed
# game finds its data and fills its per-user folder, and the uninstaller
# takes it all away again.
# Arguments: BUILD (the build folder), SOURCE (the recorded game), WINE
# (what runs a Windows program here), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${BUILD}/CPackConfig.cmake line REGEX "CPACK_PACKAGE_FILE_NAME")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" package "${line}")

# wait_for(CONDITION...): until the condition holds, for a minute at most
# (wine lets an installer's process go on after the command returns).
macro(wait_for)
  foreach(tries RANGE 600)
    if(${ARGN})
      break()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
  endforeach()
endmacro()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what}: exit code ${code}\n${out}${err}")
  endif()
endfunction()

# The zip: one folder, the program and nothing else that runs.
run("cpack ZIP" ${CMAKE_CPACK_COMMAND} -G ZIP -B ${WORK}/packages --config ${BUILD}/CPackConfig.cmake)
file(ARCHIVE_EXTRACT INPUT ${WORK}/packages/${package}.zip DESTINATION ${WORK}/unpacked)
file(GLOB_RECURSE programs RELATIVE ${WORK}/unpacked ${WORK}/unpacked/*.exe ${WORK}/unpacked/*.dll)
if(NOT programs STREQUAL "${package}/flonkard.exe")
  message(FATAL_ERROR "the zip holds ${programs}, not ${package}/flonkard.exe alone")
endif()
foreach(file README.txt COPYING.txt data/flonkard.ini data/board.dat data/figures.dat)
  if(NOT EXISTS ${WORK}/unpacked/${package}/${file})
    message(FATAL_ERROR "the zip has no ${file}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK}/game)
file(COPY ${SOURCE}/flonkard.ini ${SOURCE}/board.dat ${SOURCE}/figures.dat DESTINATION ${WORK}/game)
execute_process(COMMAND ${WINE} ${WORK}/unpacked/${package}/flonkard.exe --headless
                        --keys ${SOURCE}/game.keys --trace trace.txt flonkard.ini
                WORKING_DIRECTORY ${WORK}/game RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the unpacked game ended with exit code ${code}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/game.trace ${WORK}/game/trace.txt
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the unpacked game's trace differs: diff ${SOURCE}/game.trace ${WORK}/game/trace.txt")
endif()

# The installer, silently, into the test's folder.
run("cpack NSIS" ${CMAKE_CPACK_COMMAND} -G NSIS -B ${WORK}/packages --config ${BUILD}/CPackConfig.cmake)
set(installed ${WORK}/installed)
string(REPLACE "/" "\\" windows_installed "Z:${installed}")
run("the installer" ${WINE} ${WORK}/packages/${package}.exe /S "/D=${windows_installed}")
wait_for(EXISTS ${installed}/Uninstall.exe)
if(NOT EXISTS ${installed}/flonkard.exe OR NOT EXISTS ${installed}/data/flonkard.ini)
  message(FATAL_ERROR "the installer left no game in ${installed}")
endif()
# Played from an empty folder, the installed game plays from its per-user
# folder (in wine's %LOCALAPPDATA%), filled from its data.
file(MAKE_DIRECTORY ${WORK}/elsewhere)
file(WRITE ${WORK}/elsewhere/short.keys "0 ESC\n400 9\n300000 n\n")
run("the installed game" ${WINE} ${installed}/flonkard.exe --headless --keys short.keys
    --trace trace.txt WORKING_DIRECTORY ${WORK}/elsewhere)
file(READ ${WORK}/elsewhere/trace.txt trace)
if(NOT trace MATCHES "exit 0\n$")
  message(FATAL_ERROR "the installed game's trace does not end with exit 0")
endif()
file(GLOB leftovers ${WORK}/elsewhere/*.dat ${WORK}/elsewhere/*.ini)
if(leftovers)
  message(FATAL_ERROR "the installed game played here, not in its own folder: ${leftovers}")
endif()
run("the uninstaller" ${WINE} ${installed}/Uninstall.exe /S "_?=${windows_installed}")
wait_for(NOT EXISTS ${installed}/flonkard.exe)
file(GLOB remaining ${installed}/*.exe ${installed}/data/*)
list(REMOVE_ITEM remaining ${installed}/Uninstall.exe)
if(remaining)
  message(FATAL_ERROR "the uninstaller left ${remaining}")
endif()
file(REMOVE_RECURSE ${WORK})
