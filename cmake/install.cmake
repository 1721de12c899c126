# Installing: the program in bin/, the shipped data in share/flonkard/, and a
# menu entry with its icon. Nothing absolute is compiled in.
install(TARGETS flonkard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/flonkard.ini data/board.dat data/figures.dat
        DESTINATION ${CMAKE_INSTALL_DATADIR}/flonkard)
install(FILES desktop/flonkard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/flonkard.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md COPYING docs/faithful.md docs/headless.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
