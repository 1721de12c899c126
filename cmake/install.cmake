# Installing: the program in bin/, the shipped data in share/flonkard/, a
# menu entry with its icons, the manual page and the AppStream metainfo.
# Nothing absolute is compiled in. `cpack -G DEB` makes a Debian package of
# the same (see cmake/package.cmake).
install(TARGETS flonkard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/flonkard.ini data/board.dat data/figures.dat data/highscor.dat
        DESTINATION ${CMAKE_INSTALL_DATADIR}/flonkard)
install(FILES desktop/flonkard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/io.github.flonkard.flonkard.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/flonkard.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The PNG icons, drawn pixel by pixel (see platform/sdl/icon_art.cpp).
set(icon_folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_sizes 16 32 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${icon_folder}/${size}x${size}/flonkard.png)
endforeach()
add_executable(make_icons desktop/make_icons.cpp platform/sdl/icon_art.cpp)
target_include_directories(make_icons PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_icons PRIVATE PNG::PNG)
add_custom_command(OUTPUT ${icon_files} COMMAND make_icons ${icon_folder} DEPENDS make_icons
                   COMMENT "Drawing the icons")
# Manual pages are installed compressed, without a time stamp.
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/flonkard.6.gz)
add_custom_command(OUTPUT ${man_page}
                   COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/desktop/flonkard.6 > ${man_page}
                   DEPENDS desktop/flonkard.6 COMMENT "Compressing the manual page")
add_custom_target(desktop_files ALL DEPENDS ${icon_files} ${man_page})
foreach(size ${icon_sizes})
  install(FILES ${icon_folder}/${size}x${size}/flonkard.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES README.md docs/faithful.md docs/headless.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
include(cmake/package.cmake)
