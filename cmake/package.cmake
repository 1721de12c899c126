# A Debian package of the installed files: `cpack -G DEB` in the build folder.
# Installed under /usr, with the copyright and changelog Debian expects (a
# plain install has them in its documentation folder too) and the library
# dependencies dpkg-shlibdeps finds.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/desktop/debian/changelog > ${changelog}
                   DEPENDS desktop/debian/changelog COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${changelog})
install(FILES desktop/debian/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flonkard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Who publishes the package is the packager's to say.
set(FLONKARD_PACKAGE_CONTACT "flonkard developers <maintainers@users.noreply.github.com>"
    CACHE STRING "The package's maintainer, as NAME <ADDRESS>")
set(FLONKARD_HOMEPAGE "" CACHE STRING "The project's web page, named in the package when set")
set(CPACK_PACKAGE_CONTACT "${FLONKARD_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze-chase game of the 1980s PC, faithfully re-created")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Walk the maze, eat the dots, collect the pots of gold, and keep away from\n\
Grimpler and Flonkard: a faithful re-creation of a small DOS game, with\n\
its EGA pictures, PC speaker sounds and timing, in a window or full\n\
screen, with the keyboard or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Debian's games section wants its programs in /usr/games; this one stays
# in /usr/bin, as on every other system.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(FLONKARD_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FLONKARD_HOMEPAGE}")
endif()
include(CPack)
