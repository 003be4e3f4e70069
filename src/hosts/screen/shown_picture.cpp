/*
 * Keeps a copy of the last picture and brings it up to date whole, by single rows compared first,
 * or by a band of rows taken uncompared. The row functions index both pictures with the stored
 * width, so the image must have the stored size; take() checks that before it calls take_row.
 */
#include "hosts/screen/shown_picture.h"

#include <cstring>

namespace screen {

void shown_picture::take_whole(const pc::screen_image& image) {
    w_ = image.width;
    h_ = image.height;
    pixels_.assign(image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(w_) * h_);
}

bool shown_picture::take_row(const pc::screen_image& image, int row) {
    // Counted in pixels, while the length below is in bytes: row 3 of a picture 640 wide starts at
    // 1920 and takes 2560 bytes.
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(w_);
    const size_t bytes = static_cast<size_t>(w_) * sizeof(uint32_t);
    if (std::memcmp(&image.pixels[at], &pixels_[at], bytes) == 0) return false;
    std::memcpy(&pixels_[at], &image.pixels[at], bytes);
    return true;
}

void shown_picture::take_rows(const pc::screen_image& image, int first, int last) {
    const size_t w = static_cast<size_t>(w_);
    std::memcpy(&pixels_[static_cast<size_t>(first) * w], &image.pixels[static_cast<size_t>(first) * w],
                static_cast<size_t>(last - first) * w * sizeof(uint32_t));
}

}  // namespace screen
