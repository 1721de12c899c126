# Installing: the program in bin/, its video encoder's and score client's
# HTTP modules in lib/flonkard/modules/, the shipped data in share/flonkard/, a
# menu entry with its icons, the manual page and the AppStream metainfo.
# Nothing absolute is compiled in. `cpack -G DEB` makes a Debian package of
# the same (see cmake/package.cmake).
install(TARGETS flonkard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS flonkard_video_encoder flonkard_score_http
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/flonkard/modules)
# A stripped install (cpack, `cmake --install --strip`) drops the compiler's
# notes too, as Debian's own packages do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/flonkard\"
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/flonkard/modules/video-encoder.so\"
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/flonkard/modules/score-http.so\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES data/flonkard.ini data/board.dat data/figures.dat data/highscor.dat
        DESTINATION ${CMAKE_INSTALL_DATADIR}/flonkard)
install(FILES desktop/flonkard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/io.github.flonkard.flonkard.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/flonkard.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The PNG icons, drawn pixel by pixel (see platform/host/icon_art.cpp).
set(icon_folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_sizes 16 32 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${icon_folder}/${size}x${size}/flonkard.png)
endforeach()
add_executable(make_icons desktop/make_icons.cpp platform/host/icon_art.cpp)
target_include_directories(make_icons PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_icons PRIVATE PNG::PNG)
add_custom_command(OUTPUT ${icon_files} COMMAND make_icons ${icon_folder} DEPENDS make_icons
                   COMMENT "Drawing the icons")
add_custom_target(desktop_files ALL DEPENDS ${icon_files})
foreach(size ${icon_sizes})
  install(FILES ${icon_folder}/${size}x${size}/flonkard.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The manual page names the documentation's folder, which follows the prefix
# given at install time; so the page is made then.
install(CODE "set(man_source \"${PROJECT_SOURCE_DIR}/desktop/flonkard.6\")
  set(man_work \"${CMAKE_CURRENT_BINARY_DIR}/man\")
  set(doc_dir \"${CMAKE_INSTALL_DOCDIR}\")
  set(man_dir \"${CMAKE_INSTALL_MANDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_man_page.cmake\")")

# The README and the player's guide it links to, in the same places.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/window.md docs/settings.md docs/controllers.md docs/page.md
              docs/watching.md docs/data-files.md docs/installing.md
              docs/headless.md docs/faithful.md docs/server.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
include(cmake/package.cmake)
