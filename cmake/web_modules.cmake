# The web pages' WebAssembly modules, made by a second build of this
# project in build/wasm with the toolchain cmake/wasm32-wasi.cmake: the
# same library targets as the native programs (from the same
# CMakeLists.txt files, entered by cmake/web_build.cmake, where all that
# differs is) and the modules, written into build/web.
#
# It is an external project of this build, configured and built as a step
# of it: the native build cannot compile for two targets, and the step
# runs at every build, where the inner build, which tracks its own
# sources, finds in a moment that nothing is to be done. The modules carry
# no board (the pages hand theirs in), so it takes nothing the native
# build generates; the native build puts the pages together from them
# (src/programs/page, src/programs/kit_page).
#
# VORLANMERE_WEB asks for the pages: ON by default where the WebAssembly
# toolchain is installed, and then a page that cannot be built (a tool
# missing, a source that cannot be fetched or differs from the one
# cmake/third_party.lock pins) stops the configure with the reason;
# -DVORLANMERE_WEB=OFF builds without them.
#
# Sets VORLANMERE_WEB_BUILT and VORLANMERE_KIT_PAGE_BUILT (the kit's page
# also needs the MS-DOS program, which it writes); when on, the target
# vorlanmere_wasm makes the modules cmake/outputs.cmake names.

find_program(VORLANMERE_WASM_CXX NAMES clang++-14)
find_program(VORLANMERE_WASM_LD NAMES wasm-ld-14 wasm-ld)
find_program(VORLANMERE_WASM_OPT NAMES wasm-opt)
find_program(VORLANMERE_BASE64 NAMES base64)
set(missing)
foreach(tool VORLANMERE_WASM_CXX:clang++-14 VORLANMERE_WASM_LD:wasm-ld VORLANMERE_WASM_OPT:wasm-opt
        VORLANMERE_BASE64:base64)
  string(REPLACE ":" ";" tool ${tool})
  list(GET tool 0 variable)
  list(GET tool 1 name)
  if(NOT ${variable})
    list(APPEND missing ${name})
  endif()
endforeach()
foreach(file lib/wasm32-wasi/libc.a lib/wasm32-wasi/libc++.a lib/wasm32-wasi/libc++abi.a
        include/wasm32-wasi/c++/v1/vector)
  if(NOT EXISTS /usr/${file})
    list(APPEND missing /usr/${file})
  endif()
endforeach()
list(JOIN missing ", " missing)
if(missing)
  set(toolchain_found OFF)
else()
  set(toolchain_found ON)
endif()
option(VORLANMERE_WEB "Build the web pages (needs clang-14, lld-14, wasi-libc, libc++ for wasm32, binaryen)"
       ${toolchain_found})
if(NOT VORLANMERE_WEB)
  if(missing)
    message(STATUS "Web pages: not built, VORLANMERE_WEB is OFF (the WebAssembly toolchain is missing: ${missing}; "
                   "scripts/install-deps test installs it, then configure with -DVORLANMERE_WEB=ON)")
  else()
    message(STATUS "Web pages: not built, VORLANMERE_WEB is OFF")
  endif()
  set(VORLANMERE_WEB_BUILT OFF)
  set(VORLANMERE_KIT_PAGE_BUILT OFF)
  return()
endif()
if(missing)
  message(FATAL_ERROR "Web pages: the WebAssembly toolchain is missing (${missing}); scripts/install-deps test "
                      "installs it, or configure with -DVORLANMERE_WEB=OFF to build without the pages")
endif()
set(VORLANMERE_WEB_BUILT ON)
set(VORLANMERE_KIT_PAGE_BUILT ${VORLANMERE_DOS})

# vorlanmere_module_source(module package header variable [option]...):
# the module `module`.wasm is built from Debian's source package `package`
# too, at the version cmake/third_party.lock pins. `variable`, a cache
# path (build/third_party/package unless given), names its upstream
# source, which scripts/debian-source (with the options: --patched)
# fetches there, and checks, when `header` is not in it yet or, in the
# build's own folder, when what is there is not what the lock pins now
# (its lines, kept in package.pin beside the source). A folder given with
# its source in it is taken as it is. A fetch that fails stops the
# configure with the script's reason. Nothing of the source is kept in the
# project's tree.
set(inner_sources)
set(lock ${PROJECT_SOURCE_DIR}/cmake/third_party.lock)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lock})
function(vorlanmere_module_source module package header variable)
  set(fetched ${PROJECT_BINARY_DIR}/third_party/${package})
  set(${variable} ${fetched} CACHE PATH
      "${package}'s source for the web pages' modules (fetched from Debian's source package when missing)")
  set(dir ${${variable}})
  get_filename_component(parent ${dir} DIRECTORY)
  file(STRINGS ${lock} pins REGEX "^${package}[ \t]")
  set(have)
  if(EXISTS ${parent}/${package}.pin)
    file(STRINGS ${parent}/${package}.pin have)
  endif()
  if(NOT EXISTS ${dir}/${header} OR (dir STREQUAL fetched AND NOT have STREQUAL pins))
    message(STATUS "Web pages: fetching Debian's source of ${package} into ${parent}")
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/debian-source ${ARGN} ${lock} ${package} ${parent}
                    RESULT_VARIABLE failed ERROR_VARIABLE reason)
    if(failed)
      string(STRIP "${reason}" reason)
      message(FATAL_ERROR "Web pages: ${module}.wasm needs ${package}'s source, which could not be fetched:\n"
                          "${reason}\n"
                          "Give a folder with it as -D${variable}=DIR, or configure with -DVORLANMERE_WEB=OFF "
                          "to build without the pages.")
    endif()
    if(NOT EXISTS ${dir}/${header})
      message(FATAL_ERROR "Web pages: ${package}'s source, fetched into ${parent}, has no ${header} in ${dir}")
    endif()
  endif()
  set(inner_sources ${inner_sources} -D${variable}:PATH=${dir} PARENT_SCOPE)
endfunction()

# The kit page's quantiser, as the native kit's (the same version).
vorlanmere_module_source(kit libimagequant libimagequant.h VORLANMERE_IMAGEQUANT_SOURCE)
# The kit page's GIF coder, as the recorder's (the same version, Debian's
# patches applied as in the library the recorder links).
vorlanmere_module_source(record giflib gif_lib.h VORLANMERE_GIFLIB_SOURCE --patched)

# Nothing of this build's own flags (the sanitizers, the hardening) goes
# in: the inner build has its own cache, with only these.
include(ExternalProject)
ExternalProject_Add(vorlanmere_wasm
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PROJECT_BINARY_DIR}/wasm
  PREFIX ${PROJECT_BINARY_DIR}/wasm/steps
  CMAKE_CACHE_ARGS
    -DCMAKE_TOOLCHAIN_FILE:FILEPATH=${PROJECT_SOURCE_DIR}/cmake/wasm32-wasi.cmake
    -DCMAKE_BUILD_TYPE:STRING=Release
    -DVORLANMERE_WERROR:BOOL=${VORLANMERE_WERROR}
    -DVORLANMERE_WEB_OUT:PATH=${VORLANMERE_WEB_OUT}
    -DVORLANMERE_WASM_OPT:FILEPATH=${VORLANMERE_WASM_OPT}
    -DVORLANMERE_WASM_LD:FILEPATH=${VORLANMERE_WASM_LD}
    ${inner_sources}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${VORLANMERE_WEB_WASM} ${VORLANMERE_KIT_WASM} ${VORLANMERE_RECORD_WASM})
