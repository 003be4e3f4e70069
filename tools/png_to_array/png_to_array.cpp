// png_to_array PICTURE.png OUT.cpp
//
// Writes the picture's colour indices and its palette's DAC levels as two
// flat arrays of plain C++ that needs nothing but <cstdint>, so that every
// build of the advert, down to the 16-bit one, compiles the same file.
#include <cstdio>
#include <string>

#include "base/output_file.h"
#include "base/png_file.h"

namespace {

bool check(const png_file::indexed_image& picture, std::string& error) {
    if (picture.width != 320 || picture.height != 200) {
        error = "the picture must be 320 x 200 pixels";
        return false;
    }
    for (uint8_t byte : picture.palette) {
        if (pc::expand_6_to_8(pc::narrow_8_to_6(byte)) != byte) {
            error = "a palette component is not a widened 6-bit level";
            return false;
        }
    }
    return true;
}

void write_array(FILE* out, const char* declaration, const uint8_t* bytes, size_t count) {
    std::fprintf(out, "%s = {\n", declaration);
    for (size_t i = 0; i < count; ++i) {
        std::fprintf(out, "%u,%s", static_cast<unsigned>(bytes[i]), i % 32 == 31 || i + 1 == count ? "\n" : "");
    }
    std::fprintf(out, "};\n");
}

// Written whole or not at all, so that a failed build leaves no source
// that looks finished.
bool write_source(const std::string& path, const png_file::indexed_image& picture, std::string& error) {
    hosts::output_file file;
    if (!file.open(path, error)) return false;
    FILE* out = file.stream();
    uint8_t levels[768];
    for (size_t i = 0; i < 768; ++i) levels[i] = pc::narrow_8_to_6(picture.palette[i]);
    std::fprintf(out, "// Generated from the picture PNG by png_to_array; edit the PNG, not this.\n");
    std::fprintf(out, "#include <cstdint>\n\n");
    write_array(out, "extern const uint8_t picture[64000]", picture.pixels.data(), picture.pixels.size());
    std::fprintf(out, "\n");
    write_array(out, "extern const uint8_t picture_palette[768]", levels, 768);
    return file.commit(error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_to_array PICTURE.png OUT.cpp\n");
        return 2;
    }
    png_file::indexed_image picture;
    std::string error;
    if (!png_file::read_indexed(argv[1], picture, error)) {
        std::fprintf(stderr, "png_to_array: %s\n", error.c_str());
        return 1;
    }
    if (!check(picture, error)) {
        std::fprintf(stderr, "png_to_array: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!write_source(argv[2], picture, error)) {
        std::fprintf(stderr, "png_to_array: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
