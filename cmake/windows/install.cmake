# The Windows package: flonkard.exe (SDL linked in, needing only Windows'
# own DLLs) with its icon and version, the shipped data in data\ beside it,
# a README for Windows and the licence as text. `cpack` in the build folder makes
# flonkard-VERSION-windows-x64.zip and the installer
# flonkard-VERSION-windows-x64.exe: 64-bit, for the current user without
# administrator rights, into their programs folder, with a Start-menu entry
# and an uninstaller.
enable_language(RC)

# The icon, drawn pixel by pixel as on Linux, in one ICO file.
set(FLONKARD_ICON ${CMAKE_CURRENT_BINARY_DIR}/flonkard.ico)
add_executable(make_icons desktop/make_icons.cpp platform/host/icon_art.cpp)
target_include_directories(make_icons PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_icons PRIVATE PNG::PNG)
add_custom_command(OUTPUT ${FLONKARD_ICON}
                   COMMAND make_icons ${CMAKE_CURRENT_BINARY_DIR}/icons ${FLONKARD_ICON}
                   DEPENDS make_icons COMMENT "Drawing the icon")
add_custom_target(flonkard_icon DEPENDS ${FLONKARD_ICON})
add_dependencies(flonkard flonkard_icon)
configure_file(cmake/windows/flonkard.rc.in ${CMAKE_CURRENT_BINARY_DIR}/flonkard.rc @ONLY)
target_sources(flonkard PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/flonkard.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/flonkard.rc PROPERTIES
                            OBJECT_DEPENDS ${FLONKARD_ICON})
# A windowed program: started from the desktop it opens no console; from a
# console it writes there all the same (app/program_start_windows.cpp).
set_target_properties(flonkard PROPERTIES WIN32_EXECUTABLE TRUE)

install(TARGETS flonkard RUNTIME DESTINATION .)
install(FILES data/flonkard.ini data/board.dat data/figures.dat data/highscor.dat
        DESTINATION data)
# A README of its own for the Windows player, with Windows' line ends.
configure_file(cmake/windows/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
install(FILES COPYING DESTINATION . RENAME COPYING.txt)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME flonkard)
set(CPACK_PACKAGE_VENDOR flonkard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME flonkard-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Grimpler and Flonkard, the maze-chase game of the 1980s PC")
set(CPACK_PACKAGE_INSTALL_DIRECTORY flonkard)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES ON)
# The zip unpacks into a folder of its own, as CPack's archives do unless
# told otherwise (saying so would make the installer's CPack warn).
# 64-bit, Unicode; the user's own programs folder, no administrator.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nRequestExecutionLevel user")
# $PROFILE, not $LOCALAPPDATA, which an administrator's installer takes
# from all users.
set(CPACK_NSIS_INSTALL_ROOT "$PROFILE\\\\AppData\\\\Local\\\\Programs")
set(CPACK_NSIS_PACKAGE_NAME "Grimpler and Flonkard")
set(CPACK_NSIS_DISPLAY_NAME "Grimpler and Flonkard")
set(CPACK_NSIS_MUI_ICON ${FLONKARD_ICON})
set(CPACK_NSIS_MUI_UNIICON ${FLONKARD_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME flonkard.exe)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY flonkard)
# The current user's install alone, whoever runs it: CMake's installer
# takes an administrator (as wine's user is) to all users (the uninstall
# entry under HKLM, the Start-menu entry in ProgramData's menu) and a plain
# user's default folder to Documents. Before anything is written, the
# installer and the uninstaller turn back to the user's own registry and
# menus, and the default folder to the user's programs folder.
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS
    "SetShellVarContext current
  StrCmp $INSTDIR '$DOCUMENTS\\\\flonkard' 0 +3
  StrCpy $INSTDIR '$LOCALAPPDATA\\\\Programs\\\\flonkard'
  SetOutPath $INSTDIR")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "SetShellVarContext current
  ReadRegStr $START_MENU SHCTX 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\flonkard' 'StartMenu'")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Grimpler and Flonkard.lnk' '$INSTDIR\\\\flonkard.exe'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA
    "Delete '$SMPROGRAMS\\\\$START_MENU\\\\Grimpler and Flonkard.lnk'")
include(CPack)
