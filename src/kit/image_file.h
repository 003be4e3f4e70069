// Reading a true-colour image, PNG or JPEG, into 8-bit RGB pixels, as
// every viewer shows it: the libraries do the decoding (libpng, libjpeg),
// libexif reads a JPEG's orientation, which is applied. An image is user
// input: its size is checked from its header before anything of that size
// is allocated, libjpeg's memory and the number of scans it reads are
// bounded, and only a regular file is read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit {

struct rgb_image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // red, green, blue per pixel, top row first
};

// What reading did to the image that the sysop may want to know.
struct image_facts {
    int orientation = 1;         // the EXIF orientation applied, 1 to 8; 1 when none was given
    bool flattened = false;      // transparency laid over black
    bool cmyk = false;           // converted from CMYK or YCCK
    bool damaged = false;        // libjpeg read past damaged data
    int full_width = 0, full_height = 0;   // as it shows upright, before any reduction
};

// Given an image's full size as it shows upright, the least share of its
// width and height that must be kept (1 for all): a JPEG far larger than
// the picture needs is decoded at a reduced size by libjpeg's DCT scaling
// (by eighths), which is much faster and smaller.
using reduction = std::function<double(int width, int height)>;

// The largest image read: 100 million pixels, 300 MB as RGB.
inline constexpr long long most_image_pixels = 100'000'000;
// Whether an image of that size is read; if not, the reason in `error`
// (the kit's page asks too, of the images the browser decodes).
inline bool small_enough(long long width, long long height, std::string& error) {
    if (width < 1 || height < 1) {
        error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, which is no image's size: an image has at least one pixel each way";
        return false;
    }
    if (width * height <= most_image_pixels) return true;
    error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels, more than the 100 million the kit imports: give a smaller copy of it";
    return false;
}
// What libjpeg may allocate of its own for one image (a progressive
// JPEG keeps all its coefficients, 2 bytes a sample).
inline constexpr long most_jpeg_memory = 256L << 20;
// Progressive JPEGs have about ten scans; a file with very many does
// nothing but cost time.
inline constexpr int most_jpeg_scans = 100;

// False, with a reason in the kit's words, when the file is neither or
// cannot be decoded.
bool read_image(const std::string& path, rgb_image& image, image_facts& facts, std::string& error,
                const reduction& least_share = {});

// The image as EXIF orientation `orientation` (1 to 8) says to show it.
rgb_image oriented(rgb_image image, int orientation);

}  // namespace kit
