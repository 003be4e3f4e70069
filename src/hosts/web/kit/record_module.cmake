# The kit page's GIF of the advert, record.wasm (record_exports.cpp, run
# by the page in a worker): the PC and the advert, the board's image, the
# frames captured and coded as the recorder's GIF (hosts/capture,
# hosts/gif) with giflib, compiled from Debian's source package of it (the
# version the recorder links, Debian's patches applied), fetched at
# configure time by scripts/debian-source into the build tree (or given as
# VORLANMERE_GIFLIB_SOURCE); nothing of it is kept in the project's tree.
# A reactor without asyncify: the run goes from start to end in one call.
#
# Sets VORLANMERE_RECORD_WASM, empty when giflib's source cannot be had.
# Needs only the WebAssembly tools found for the web page.
set(VORLANMERE_RECORD_WASM "")
set(VORLANMERE_GIFLIB_SOURCE ${PROJECT_BINARY_DIR}/third_party/giflib CACHE PATH
    "giflib's C source for the kit page's GIF (fetched from Debian's source package when missing)")
set(giflib ${VORLANMERE_GIFLIB_SOURCE})
if(NOT EXISTS ${giflib}/gif_lib.h)
  get_filename_component(giflib_parent ${giflib} DIRECTORY)
  message(STATUS "The kit's web page: fetching Debian's source of giflib into ${giflib_parent}")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/debian-source --patched giflib ${giflib_parent}
                  RESULT_VARIABLE failed)
endif()
if(NOT EXISTS ${giflib}/gif_lib.h)
  message(STATUS "The kit's web page: not built (no giflib source in ${giflib})")
  return()
endif()

set(record_src ${PROJECT_SOURCE_DIR}/src)
set(record_includes)
foreach(lib vorlanmere_pc vorlanmere_advert vorlanmere_assets)
  get_target_property(includes ${lib} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(i ${includes})
    list(APPEND record_includes -I${i})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES record_includes)
set(record_sources)
foreach(lib vorlanmere_pc vorlanmere_advert)
  get_target_property(sources ${lib} SOURCES)
  get_target_property(dir ${lib} SOURCE_DIR)
  foreach(s ${sources})
    if(s MATCHES "\\.(cpp|cc)$")
      if(NOT IS_ABSOLUTE ${s})
        set(s ${dir}/${s})
      endif()
      list(APPEND record_sources ${s})
    endif()
  endforeach()
endforeach()
list(APPEND record_sources
  ${CMAKE_CURRENT_LIST_DIR}/record_exports.cpp
  ${record_src}/hosts/web/page_board.cpp
  ${record_src}/board/played_board.cpp
  ${record_src}/board/board_image.cpp
  ${record_src}/hosts/screen/frame_delta.cpp
  ${record_src}/hosts/screen/row_bands.cpp
  ${record_src}/hosts/capture/frame_capture.cpp
  ${record_src}/hosts/capture/output_size.cpp
  ${record_src}/hosts/gif/gif_coding.cpp
  ${record_src}/hosts/gif/gif_recording.cpp)
foreach(name egif_lib gif_hash gifalloc gif_err openbsd-reallocarray)
  list(APPEND record_sources ${giflib}/${name}.c)
endforeach()

# errno is thread-local in wasi-libc's headers (giflib and the GIF's sink
# read it); a module without threads has it so.
set(record_common --target=wasm32-wasi --sysroot=/usr -O2 -DNDEBUG -msimd128 -mbulk-memory -ftls-model=local-exec)
set(record_cxx_flags ${record_common} -std=c++20 -fno-exceptions -fno-rtti -Wall -Wextra -Wshadow ${record_includes}
    -I${giflib})
if(VORLANMERE_WERROR)
  list(APPEND record_cxx_flags -Werror)
endif()
set(record_objects_dir ${PROJECT_BINARY_DIR}/web/objects/record)
file(MAKE_DIRECTORY ${record_objects_dir})
set(record_objects)
foreach(s ${record_sources})
  get_filename_component(name ${s} NAME)
  set(o ${record_objects_dir}/${name}.o)
  if(s MATCHES "\\.c$")
    set(flags -x c ${record_common} -w)
  else()
    set(flags ${record_cxx_flags})
  endif()
  add_custom_command(OUTPUT ${o}
    COMMAND ${VORLANMERE_WASM_CXX} ${flags} -MD -MF ${o}.d -c ${s} -o ${o}
    DEPENDS ${s} DEPFILE ${o}.d
    COMMENT "Compiling ${name} for the GIF's WebAssembly module" VERBATIM)
  list(APPEND record_objects ${o})
endforeach()
set(record_raw ${record_objects_dir}/record-raw.wasm)
set(VORLANMERE_RECORD_WASM ${PROJECT_BINARY_DIR}/web/record.wasm)
add_custom_command(OUTPUT ${record_raw}
  COMMAND ${VORLANMERE_WASM_CXX} --target=wasm32-wasi --sysroot=/usr -mexec-model=reactor
          -fuse-ld=${VORLANMERE_WASM_LD} -Wl,--strip-all ${record_objects} -o ${record_raw}
  DEPENDS ${record_objects} COMMENT "Linking the GIF's WebAssembly module" VERBATIM)
add_custom_command(OUTPUT ${VORLANMERE_RECORD_WASM}
  COMMAND ${VORLANMERE_WASM_OPT} ${record_raw} --enable-simd --enable-bulk-memory -O2 --strip-producers
          -o ${VORLANMERE_RECORD_WASM}
  DEPENDS ${record_raw} COMMENT "Optimising the GIF's WebAssembly module" VERBATIM)
