// libFuzzer target: the image readers, on any bytes as a file: the kit's
// import reader (PNG and JPEG: sizes, EXIF orientation, CMYK, libjpeg's
// limits) and the palette PNG reader every board's picture goes through.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/picture_rules.h"
#include "base/png_file.h"
#include "kit/image_file.h"
#include "kit/picture_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("vorlanmere-fuzz-image-" + std::to_string(getpid()))).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    kit::rgb_image image;
    kit::image_facts facts;
    std::string error;
    // Inputs of odd length are read as an import without a crop reads them
    // (reduced decoding of large JPEGs), even ones with a small crop (the
    // image at full size, then framed).
    kit::framing choice;
    if (size % 2 == 0) choice.crop = kit::framing::area{1, 1, 64, 48};
    if (kit::read_image(path, image, facts, error,
                        [&](int w, int h) { return kit::least_share(w, h, choice); })) {
        kit::frame f{};
        kit::frame_of(facts.full_width, facts.full_height, choice, f, error);
    }
    png_file::indexed_image picture;
    board::report r;
    board::read_picture_file(path, picture, r);
    return 0;
}
