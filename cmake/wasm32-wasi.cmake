# WebAssembly for the browser: Debian's clang-14 and wasm-ld over its
# wasi-libc and libc++ for wasm32, which live in /usr
# (/usr/include/wasm32-wasi, /usr/lib/wasm32-wasi). The web pages' modules
# are built with it, in a build of their own (cmake/web_modules.cmake).
#
#   cmake -S . -B build/wasm -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# Platform/WASI.cmake: CMake 3.25 knows no such system.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
find_program(VORLANMERE_WASM_LD NAMES wasm-ld-14 wasm-ld REQUIRED)

# SIMD and bulk memory (every browser since 2021 has them) let the
# compiler move the banner's bytes as the native build does, many at a
# time: without them a banner step costs ten times the native one. errno
# is thread-local in wasi-libc's headers, a model clang refuses with bulk
# memory unless told that a module has no threads (local-exec).
set(features "-msimd128 -mbulk-memory -ftls-model=local-exec")
set(CMAKE_C_FLAGS_INIT "${features}")
set(CMAKE_CXX_FLAGS_INIT "${features} -fno-exceptions -fno-rtti")
# -O2 whatever the build type (Release would be -O3): the modules are
# made and measured so, and binaryen optimises them again.
foreach(lang C CXX)
  foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
    set(CMAKE_${lang}_FLAGS_${config} "-O2 -DNDEBUG" CACHE STRING "")
  endforeach()
  # A module links without an optimisation level: given one, clang runs
  # wasm-opt on it itself, unaware of the features above. binaryen's step
  # is the module's own (vorlanmere_wasm_module).
  set(CMAKE_${lang}_LINK_EXECUTABLE
      "<CMAKE_${lang}_COMPILER> -fuse-ld=${VORLANMERE_WASM_LD} <CMAKE_${lang}_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
endforeach()

# Nothing of the build machine's own libraries and flags goes into a
# module: its CFLAGS, CXXFLAGS and LDFLAGS are for its own programs.
foreach(flags CFLAGS CXXFLAGS LDFLAGS)
  unset(ENV{${flags}})
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
