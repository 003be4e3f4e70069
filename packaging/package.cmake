# The licence in `cmake --install`'s files, and the Debian package that
# `cpack -G DEB` makes from the same install. The package takes whatever the
# install rules put in place: a program, manual page or icon added there is
# packaged too. debian_layout.cmake then arranges the staged tree the way
# Debian's policy wants it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlanmere)
set(CPACK_PACKAGE_VENDOR "The Vorlanmere developers")
set(CPACK_PACKAGE_CONTACT "Vorlanmere maintainers <maintainers@users.noreply.c-seed-1e69bded.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "advert for the Vorlanmere BBS on an emulated VGA PC")
set(CPACK_PACKAGE_DESCRIPTION
"A self-running advertisement for the dial-up bulletin board Vorlanmere, as
it ran on a PC under MS-DOS with a VGA card: a 256-colour picture rises into
view, a banner scrolls across it while the faces roll their eyes through
palette rotation, and after a key press the picture fades away and the
board's notice fades in on the DOS screen.

The package holds the window program, which plays the advert on an emulated
PC in an SDL2 window, and vorlanmere-record, which renders the same run in
virtual time to a GIF, PNG pictures, a Y4M video stream or a timeline.")
if(TARGET vorlanmere-kit)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "

vorlanmere-kit checks a board's folder of its own (picture, banner and
notice) for the advert's rules, imports a picture into it, and starts a new
folder, for building the advert from its source with another board's content.")
endif()
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Read by debian_layout.cmake while cpack runs.
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${PROJECT_BINARY_DIR}/packaging/changelog.Debian
               @ONLY)
set(CPACK_VORLANMERE_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.Debian)
set(CPACK_VORLANMERE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_layout.cmake)

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build[^/]*/")
include(CPack)
