// Reading a true-colour image, PNG or JPEG, into 8-bit RGB pixels; the
// libraries do the decoding (libpng, libjpeg).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct rgb_image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // red, green, blue per pixel, top row first
};

// False, with a reason, when the file is neither or cannot be decoded.
bool read_image(const std::string& path, rgb_image& image, std::string& error);

}  // namespace kit
