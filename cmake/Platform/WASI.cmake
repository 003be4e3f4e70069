# The WebAssembly System Interface as a CMake platform (cmake/wasm32-wasi.cmake):
# Unix-like for CMake's purposes (lib*.a, *.o), its programs .wasm modules,
# no shared libraries.
set(WASI 1)
set(UNIX 1)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
