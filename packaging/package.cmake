# The licence in `cmake --install`'s files, and the Debian package that
# `cpack -G DEB` makes from the same install. The package takes whatever the
# install rules put in place: a program, manual page or icon added there is
# packaged too. debian_layout.cmake then arranges the staged tree the way
# Debian's policy wants it.
# A board's package (feature/names) is named after the board, and so is
# its documentation's folder.
set(docdir ${CMAKE_INSTALL_DOCDIR})
if(VORLANMERE_BOARD_BUILD)
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VORLANMERE_PACKAGE_NAME})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VORLANMERE_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Vorlanmere developers")
set(CPACK_PACKAGE_CONTACT "Vorlanmere maintainers <maintainers@users.noreply.c-seed-1e69bded.example>")
# The summary and description, named after the board by the build and read
# by cpack (description.cmake); the kit's paragraph only where the kit is.
vorlanmere_named_file(summary ${CMAKE_CURRENT_LIST_DIR}/summary.txt plain summary.txt)
set(description_source ${CMAKE_CURRENT_LIST_DIR}/description.txt)
if(TARGET vorlanmere-kit AND NOT VORLANMERE_BOARD_BUILD)
  set(description_source ${PROJECT_BINARY_DIR}/packaging/description-with-kit.txt)
  file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt description)
  file(READ ${CMAKE_CURRENT_LIST_DIR}/description-kit.txt kit_paragraph)
  file(WRITE ${description_source} "${description}${kit_paragraph}")
endif()
vorlanmere_named_file(description ${description_source} plain description.txt)
add_custom_target(vorlanmere_package_texts ALL DEPENDS ${summary} ${description})
set(CPACK_VORLANMERE_SUMMARY ${summary})
set(CPACK_VORLANMERE_DESCRIPTION ${description})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/description.cmake)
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
set(CPACK_VORLANMERE_DOCDIR ${docdir})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_layout.cmake)

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build[^/]*/")
include(CPack)
