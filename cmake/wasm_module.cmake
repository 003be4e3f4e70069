# In the build of the web pages' modules (cmake/wasm32-wasi.cmake): how a
# module and a library compiled from a Debian source package are made.
#
# A module is an executable of that build, linked from the same library
# targets as the native programs:
#   add_executable(my_module my_exports.cpp)
#   target_link_libraries(my_module PRIVATE vorlanmere_advert ... vorlanmere_flags)
#   vorlanmere_wasm_module(my_module my.wasm [WASM-OPT PASS]...)
# and lands in VORLANMERE_WEB_OUT (the native build's web/), where the
# page's steps take it.

set(VORLANMERE_WEB_OUT ${PROJECT_BINARY_DIR}/web CACHE PATH "Where the finished modules are written")
find_program(VORLANMERE_WASM_OPT NAMES wasm-opt REQUIRED)
file(MAKE_DIRECTORY ${VORLANMERE_WEB_OUT})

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
# C sources from a source package unpacked in `dir` (the native build
# fetches it: vorlanmere_module_source in cmake/web_modules.cmake), its
# headers in `dir`. Its own code keeps its own warnings to itself.
function(vorlanmere_source_library target dir)
  list(TRANSFORM ARGN PREPEND ${dir}/)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} SYSTEM PUBLIC ${dir})
  target_compile_options(${target} PRIVATE -w)
endfunction()
