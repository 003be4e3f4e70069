# Run by cpack between the install into its staging tree and the making of
# the package: the steps a Debian package's own build would take after
# installing (as debhelper's dh_compress and dh_installchangelogs do).
#   - programs (which the install put in /usr/games, as the games section
#     requires) lose the compiler's .comment and .note sections (as
#     dh_strip leaves them);
#   - manual pages are compressed with gzip -9n (no name, no time stamp);
#   - the licence is the copyright file; the GPL's text is already on every
#     Debian system in /usr/share/common-licenses;
#   - the changelog is added as changelog.Debian.gz;
#   - lintian is told the package is not meant for Debian's archive, so
#     there is no bug asking for it to close, and that the web pages in
#     share/vorlanmere are programs, not documentation;
#   - every directory is rwxr-xr-x whatever the umask of the build.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}")
  message(FATAL_ERROR "debian_layout: no staged tree at ${root}")
endif()

function(gzip_best file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "debian_layout: gzip failed on ${file}")
  endif()
endfunction()

file(GLOB programs "${root}/games/*")
foreach(program ${programs})
  file(READ "${program}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "debian_layout: strip failed on ${program}")
    endif()
  endif()
endforeach()

file(GLOB pages "${root}/share/man/man*/*")
list(FILTER pages EXCLUDE REGEX "\\.gz$")
foreach(page ${pages})
  gzip_best("${page}")
endforeach()

set(doc "${root}/${CPACK_VORLANMERE_DOCDIR}")
file(REMOVE "${doc}/LICENSE")
file(COPY_FILE "${CPACK_VORLANMERE_CHANGELOG}" "${doc}/changelog.Debian")
gzip_best("${doc}/changelog.Debian")

set(overrides "${root}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")
file(WRITE "${overrides}"
     "# Made from the project's own build, not uploaded to Debian: no ITP bug to close.\n"
     "${CPACK_PACKAGE_NAME}: initial-upload-closes-no-bugs\n")
if(IS_DIRECTORY "${root}/share/vorlanmere")
  file(APPEND "${overrides}"
       "# The pages here are programs for a browser (the advert's, the kit's, the kit's template), not documentation.\n"
       "${CPACK_PACKAGE_NAME}: package-contains-documentation-outside-usr-share-doc [usr/share/vorlanmere/*]\n")
endif()
file(CHMOD "${overrides}" "${doc}/changelog.Debian.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(CHMOD_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
