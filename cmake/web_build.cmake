# The build of the web pages' modules, whole: the native build starts it
# (cmake/web_modules.cmake) with the toolchain cmake/wasm32-wasi.cmake,
# and the project's CMakeLists.txt hands it here at once. What differs
# from the native build is here alone: the few libraries that take another
# form in a module, the rooms it enters (those the modules link, from
# their own CMakeLists.txt, as the native build declares them) and the
# three modules, written into VORLANMERE_WEB_OUT (the native build's web/),
# where the pages' steps take them.
#
# No tests, no tools, no programs, no install, and none of the native
# build's flags (the sanitizers, the hardening): it has a cache of its own.

set(VORLANMERE_WEB_OUT ${PROJECT_BINARY_DIR}/web CACHE PATH "Where the finished modules are written")
find_program(VORLANMERE_WASM_OPT NAMES wasm-opt REQUIRED)
file(MAKE_DIRECTORY ${VORLANMERE_WEB_OUT})
set(src ${PROJECT_SOURCE_DIR}/src)

# vorlanmere_wasm_module(target output [pass]...): `target` linked as a
# reactor (no main: the page calls its exports), then optimised by
# binaryen, after the given passes, into VORLANMERE_WEB_OUT/output.
function(vorlanmere_wasm_module target output)
  target_link_options(${target} PRIVATE -mexec-model=reactor -Wl,--strip-all)
  set(module ${VORLANMERE_WEB_OUT}/${output})
  add_custom_command(OUTPUT ${module}
    COMMAND ${VORLANMERE_WASM_OPT} $<TARGET_FILE:${target}> --enable-simd --enable-bulk-memory ${ARGN} -O2
            --strip-producers -o ${module}
    DEPENDS ${target}
    COMMENT "Optimising ${output}" VERBATIM)
  add_custom_target(${target}_optimised ALL DEPENDS ${module})
endfunction()

# vorlanmere_source_library(target dir source...): a static library of
# C sources from a source package unpacked in `dir` (the native configure
# fetches it, at the version cmake/third_party.lock pins, and hands its
# folder in), its headers in `dir`. Its own code keeps its own warnings to
# itself.
function(vorlanmere_source_library target dir)
  if(NOT dir OR NOT EXISTS ${dir})
    message(FATAL_ERROR "${target}: no source folder (${dir}); the native build's configure hands it in")
  endif()
  list(TRANSFORM ARGN PREPEND ${dir}/)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} SYSTEM PUBLIC ${dir})
  target_compile_options(${target} PRIVATE -w)
endfunction()

# What takes another form in a module. A module opens no file: the page
# hands it bytes (a picture it decoded itself) and takes bytes back, so
# the bottom's files and PNG are their headers' types alone. The two
# libraries from outside are compiled from their source packages (the
# native build links Debian's: cmake/third_party.cmake), giflib's with
# Debian's patches, as Debian builds its library. And the modules carry
# no board: the page hands its module the board as data, into empty
# arrays (programs/page/page_board.cpp), so that one module plays every
# board (assets/ is the native build's board).
add_library(vorlanmere_files INTERFACE)
add_library(vorlanmere_png INTERFACE)
target_include_directories(vorlanmere_files INTERFACE ${src})
target_include_directories(vorlanmere_png INTERFACE ${src})
vorlanmere_source_library(vorlanmere_imagequant "${VORLANMERE_IMAGEQUANT_SOURCE}"
                          libimagequant.c blur.c kmeans.c mediancut.c mempool.c nearest.c pam.c)
vorlanmere_source_library(vorlanmere_giflib "${VORLANMERE_GIFLIB_SOURCE}"
                          egif_lib.c gif_hash.c gifalloc.c gif_err.c openbsd-reallocarray.c)
add_library(vorlanmere_assets STATIC ${src}/programs/page/page_board.cpp ${src}/board/played_board.cpp)
target_include_directories(vorlanmere_assets PUBLIC ${src} ${PROJECT_SOURCE_DIR}/assets)
target_link_libraries(vorlanmere_assets PUBLIC vorlanmere_board PRIVATE vorlanmere_flags)

# The rooms the modules link. A room whose folder holds native programs'
# libraries too declares what the modules take first (base/,
# feature/headless/, kit/, programs/page/).
foreach(room base pc advert board feature/keys feature/screen feature/capture feature/gif feature/cells
        feature/headless kit programs/page)
  add_subdirectory(src/${room})
endforeach()

# The page's module: the PC, the advert and the screen's rules as the
# native programs link them, over the board the page hands in. Asyncify:
# a call of vorlanmere.pause unwinds to the page and is rewound into; only
# the functions on a path to it pay for that.
add_executable(vorlanmere_page_module ${src}/programs/page/page_exports.cpp ${src}/programs/page/page_host.cpp)
target_link_libraries(vorlanmere_page_module PRIVATE vorlanmere_web_parts vorlanmere_keys vorlanmere_flags)
vorlanmere_wasm_module(vorlanmere_page_module vorlanmere.wasm --asyncify --pass-arg=asyncify-imports@vorlanmere.pause)

# The kit page's two. record.wasm, run by the page in a worker: the PC and
# the advert with the recorder's frame capture and GIF, no asyncify (a
# recording runs in one call). kit.wasm: the board's checker and loader,
# the import's framing and quantising, the MS-DOS program's writer, the
# board page's writer and the board's BBS screens, as the kit links them.
add_executable(vorlanmere_record_module ${src}/programs/kit_page/record_exports.cpp)
target_link_libraries(vorlanmere_record_module PRIVATE vorlanmere_gif vorlanmere_capture vorlanmere_board
                      vorlanmere_advert vorlanmere_plain_run vorlanmere_flags)
vorlanmere_wasm_module(vorlanmere_record_module record.wasm)
add_executable(vorlanmere_kit_module ${src}/programs/kit_page/kit_exports.cpp)
target_link_libraries(vorlanmere_kit_module PRIVATE vorlanmere_picture_import vorlanmere_board vorlanmere_board_page
                      vorlanmere_dos_exe vorlanmere_bbs_screens vorlanmere_flags)
vorlanmere_wasm_module(vorlanmere_kit_module kit.wasm)
