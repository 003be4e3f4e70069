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
# by cpack (description.cmake). Vorlanmere's package adds a paragraph for
# each of the kit, the web pages and the MS-DOS program that this build
# installs; a board's holds none of them.
vorlanmere_named_file(summary ${CMAKE_CURRENT_LIST_DIR}/summary.txt plain summary.txt)
set(description_paragraphs description)
if(NOT VORLANMERE_BOARD_BUILD)
  if(TARGET vorlanmere-kit)
    list(APPEND description_paragraphs description-kit)
  endif()
  if(VORLANMERE_WEB_BUILT AND VORLANMERE_KIT_PAGE_BUILT)
    list(APPEND description_paragraphs description-pages)
  endif()
  if(TARGET VORLAN_exe)
    list(APPEND description_paragraphs description-dos)
  endif()
endif()
set(description_source ${PROJECT_BINARY_DIR}/packaging/description-whole.txt)
set(description_text "")
foreach(paragraph ${description_paragraphs})
  file(READ ${CMAKE_CURRENT_LIST_DIR}/${paragraph}.txt text)
  string(APPEND description_text "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${paragraph}.txt)
endforeach()
set(previous_text "")
if(EXISTS ${description_source})
  file(READ ${description_source} previous_text)
endif()
if(NOT previous_text STREQUAL description_text)
  file(WRITE ${description_source} "${description_text}")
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
