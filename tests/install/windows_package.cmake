# The Windows packages as a player gets them, under wine. The zip, unpacked
# into a folder with no other DLLs, replays the recorded game exactly and
# keeps to the folder rule as the build's program does; the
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

# wine_folder(VARIABLE NAME): the folder that the Windows variable NAME
# (%NAME%) names, as a path here.
function(wine_folder variable name)
  execute_process(COMMAND ${WINE} cmd /c echo %${name}% OUTPUT_VARIABLE folder ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${WINE} winepath -u ${folder} OUTPUT_VARIABLE folder ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "%${name}% is no folder here: '${folder}'")
  endif()
  set(${variable} ${folder} PARENT_SCOPE)
endfunction()

# The installer's Start-menu entries in the current user's own menu, and in
# all users' (where none may be, even for an administrator, as wine's user
# is).
function(start_menu_entries variable everyone_variable)
  wine_folder(user APPDATA)
  wine_folder(everyone ProgramData)
  file(GLOB entries "${user}/Microsoft/Windows/Start Menu/Programs/*/Grimpler and Flonkard.lnk")
  file(GLOB all "${everyone}/Microsoft/Windows/Start Menu/Programs/*/Grimpler and Flonkard.lnk")
  set(${variable} ${entries} PARENT_SCOPE)
  set(${everyone_variable} ${all} PARENT_SCOPE)
endfunction()

# registered(VARIABLE ROOT): whether the uninstall entry is under ROOT (HKCU
# or HKLM).
function(registered variable root)
  execute_process(COMMAND ${WINE} reg query
                          "${root}\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\flonkard"
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  if(code EQUAL 0)
    set(${variable} TRUE PARENT_SCOPE)
  else()
    set(${variable} FALSE PARENT_SCOPE)
  endif()
endfunction()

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
# The README is the Windows player's, every line ended by CR LF, and says
# how to install silently.
file(READ ${WORK}/unpacked/${package}/README.txt readme HEX)
string(REGEX REPLACE "0d0a" "" without_crlf "${readme}")
string(REGEX MATCH "^(..)*0a" bare_lf "${without_crlf}")
if(NOT readme MATCHES "0d0a$" OR bare_lf)
  message(FATAL_ERROR "README.txt has lines that do not end in CR LF")
endif()
file(READ ${WORK}/unpacked/${package}/README.txt readme)
foreach(said "flonkard.exe" "%LOCALAPPDATA%\\flonkard" "%APPDATA%\\flonkard\\flonkard.conf" " /S")
  string(FIND "${readme}" "${said}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.txt does not say '${said}'")
  endif()
endforeach()
if(readme MATCHES "cmake --install|apt-get|\\./quickstart")
  message(FATAL_ERROR "README.txt is the Linux README")
endif()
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

# The folder rule, headless, as on Linux: the zip's program and the build's,
# each from a folder with no data, with the board and figures files only,
# and with an initialisation file, say the same, exit alike, trace the same
# game and leave the same files; neither plays from the per-user folder.
wine_folder(local_data LOCALAPPDATA)
set(user_folder ${local_data}/flonkard)
file(REMOVE_RECURSE ${user_folder})
file(WRITE ${WORK}/idle.keys "seed 11\n0 ESC\n400 9\n20000 n\n")
set(shipped ${WORK}/unpacked/${package}/data)
#     folder   exit  files in it
set(cases "empty:1:" "boardfig:0:board.dat,figures.dat" "ini:0:flonkard.ini,board.dat,figures.dat")
foreach(case IN LISTS cases)
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 folder)
  list(GET case 1 code)
  list(LENGTH case fields)
  set(files)
  if(fields GREATER 2)
    list(GET case 2 files)
    string(REPLACE "," ";" files "${files}")
  endif()
  foreach(program zip build)
    set(place ${WORK}/rule/${program}/${folder})
    file(MAKE_DIRECTORY ${place})
    foreach(file IN LISTS files)
      file(COPY ${shipped}/${file} DESTINATION ${place})
    endforeach()
    if(program STREQUAL zip)
      set(exe ${WORK}/unpacked/${package}/flonkard.exe)
    else()
      set(exe ${BUILD}/flonkard.exe)
    endif()
    execute_process(COMMAND ${WINE} ${exe} --headless --keys ${WORK}/idle.keys --trace trace.txt
                    WORKING_DIRECTORY ${place} RESULT_VARIABLE got OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT got EQUAL code)
      message(FATAL_ERROR "${program}, headless in a folder '${folder}': exit ${got}, not ${code}\n${err}")
    endif()
    file(GLOB made RELATIVE ${place} ${place}/*)
    set(${program}_err "${err}")
    set(${program}_made "${made}")
    file(READ ${place}/trace.txt ${program}_trace)
  endforeach()
  if(EXISTS ${user_folder})
    message(FATAL_ERROR "headless in a folder '${folder}' made the per-user folder ${user_folder}")
  endif()
  if(NOT zip_err STREQUAL build_err OR NOT zip_made STREQUAL build_made
     OR NOT zip_trace STREQUAL build_trace)
    message(FATAL_ERROR "headless in a folder '${folder}': the zip's program differs from the build's:\n"
            "${zip_err} / ${build_err}\n${zip_made} / ${build_made}")
  endif()
  if(folder STREQUAL "boardfig" AND NOT zip_made MATCHES "highscor.dat")
    message(FATAL_ERROR "headless in a folder of board and figures files: no high scores saved there")
  endif()
endforeach()

# The installer, silently, into the test's folder.
run("cpack NSIS" ${CMAKE_CPACK_COMMAND} -G NSIS -B ${WORK}/packages --config ${BUILD}/CPackConfig.cmake)
set(installed ${WORK}/installed)
string(REPLACE "/" "\\" windows_installed "Z:${installed}")
run("the installer" ${WINE} ${WORK}/packages/${package}.exe /S "/D=${windows_installed}")
wait_for(EXISTS ${installed}/Uninstall.exe)
if(NOT EXISTS ${installed}/flonkard.exe OR NOT EXISTS ${installed}/data/flonkard.ini)
  message(FATAL_ERROR "the installer left no game in ${installed}")
endif()
start_menu_entries(entries everyone)
if(NOT entries OR everyone)
  message(FATAL_ERROR "the Start-menu entry is not the user's own: '${entries}', all users' '${everyone}'")
endif()
registered(user_entry HKCU)
registered(machine_entry HKLM)
if(NOT user_entry OR machine_entry)
  message(FATAL_ERROR "the uninstall entry is not the user's own (HKCU ${user_entry}, HKLM ${machine_entry})")
endif()
# From an empty folder, the installed game's data check looks where its
# window plays: its per-user folder (in wine's %LOCALAPPDATA%), filled from
# its data, and finds every file there.
file(MAKE_DIRECTORY ${WORK}/elsewhere)
run("the installed game's check" ${WINE} ${installed}/flonkard.exe --check
    WORKING_DIRECTORY ${WORK}/elsewhere)
file(GLOB leftovers ${WORK}/elsewhere/*)
if(leftovers)
  message(FATAL_ERROR "the installed game played here, not in its own folder: ${leftovers}")
endif()
foreach(file flonkard.ini board.dat figures.dat highscor.dat)
  if(NOT EXISTS ${user_folder}/${file})
    message(FATAL_ERROR "the installed game's per-user folder ${user_folder} has no ${file}")
  endif()
endforeach()
run("the uninstaller" ${WINE} ${installed}/Uninstall.exe /S "_?=${windows_installed}")
wait_for(NOT EXISTS ${installed}/flonkard.exe)
file(GLOB remaining ${installed}/*.exe ${installed}/data/*)
list(REMOVE_ITEM remaining ${installed}/Uninstall.exe)
if(remaining)
  message(FATAL_ERROR "the uninstaller left ${remaining}")
endif()
foreach(tries RANGE 600)
  start_menu_entries(entries everyone)
  if(NOT entries)
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endforeach()
if(entries)
  message(FATAL_ERROR "the uninstaller left the Start-menu entry ${entries}")
endif()
registered(user_entry HKCU)
if(user_entry)
  message(FATAL_ERROR "the uninstaller left its uninstall entry under HKCU")
endif()
file(REMOVE_RECURSE ${WORK})
