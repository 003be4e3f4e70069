# The libraries from outside the tree that the native build links, as
# Debian packages them (scripts/install-deps installs them). Two of them
# the web pages' modules compile from Debian's source packages of the same
# versions instead (cmake/third_party.lock, cmake/web_build.cmake), under
# the same target names: vorlanmere_imagequant and vorlanmere_giflib.
find_package(PkgConfig REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
pkg_check_modules(EXIF REQUIRED IMPORTED_TARGET libexif)
pkg_check_modules(IMAGEQUANT REQUIRED IMPORTED_TARGET imagequant)

# The import's quantiser. libimagequant parallelises with OpenMP, whose
# threads wait by spinning: for a picture of 64000 pixels one thread is
# faster, most of all on a busy machine. The kit tells it so
# (kit/picture_import.cpp).
add_library(vorlanmere_imagequant INTERFACE)
target_link_libraries(vorlanmere_imagequant INTERFACE PkgConfig::IMAGEQUANT)
find_package(OpenMP)
if(OpenMP_CXX_FOUND)
  target_link_libraries(vorlanmere_imagequant INTERFACE OpenMP::OpenMP_CXX)
endif()

# The GIF coder of the recorder and the kit (feature/gif).
add_library(vorlanmere_giflib INTERFACE)
target_link_libraries(vorlanmere_giflib INTERFACE GIF::GIF)
