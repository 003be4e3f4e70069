// Image files made by the tests, as a camera, an editor or an attacker
// would write them: JPEGs through libjpeg with the markers and colour
// spaces chosen, and files with their headers changed by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace kit_test {

struct jpeg_options {
    bool progressive = false;
    J_COLOR_SPACE stored = JCS_YCbCr;  // JCS_CMYK or JCS_YCCK for 4-component pixels
    bool adobe_marker = true;          // libjpeg writes one for CMYK and YCCK
    int orientation = 0;               // an EXIF orientation in an APP1 marker, when 1 to 8
    int quality = 98;
};

// `pixels`: width x height pixels of 3 components (RGB) or 4 (CMYK).
std::string jpeg_bytes(int width, int height, const std::vector<uint8_t>& pixels, const jpeg_options& options);

// The JPEG with the frame header (SOF0 or SOF2) claiming another size.
std::string with_size(std::string jpeg, int width, int height);
// The JPEG with its first scan repeated `times` more times.
std::string with_first_scan_repeated(std::string jpeg, int times);

// A PNG whose header claims width x height of `colour_type` (2 RGB, 3
// palette) and whose data holds only a few bytes.
std::string png_claiming(uint32_t width, uint32_t height, int colour_type);

void write_bytes(const std::string& path, const std::string& bytes);

}  // namespace kit_test
