# Read by cpack before it makes the package: the package's summary and
# description, which the build named after the board (feature/names). They
# are read as data, since a board's name may hold any character.
file(READ "${CPACK_VORLANMERE_SUMMARY}" CPACK_PACKAGE_DESCRIPTION_SUMMARY)
string(REGEX REPLACE "\n.*" "" CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
file(READ "${CPACK_VORLANMERE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
string(REGEX REPLACE "\n$" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")

# The Debian package's programs go to /usr/games, as the games section
# requires: the install rules read this as they run (CMakeLists.txt).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(ENV{VORLANMERE_PROGRAMS_DIR} games)
endif()
