#include "kit/preview.h"

#include <vector>

#include "board/advert_palette.h"

namespace kit {

namespace {

constexpr int preview_width = 640, preview_height = 480;

// The first preview row that shows picture row `row`.
constexpr int preview_row(int row) { return (row * preview_height + 199) / 200; }

}  // namespace

bool write_preview(const std::string& path, const png_file::indexed_image& picture, std::string& error) {
    std::vector<pc::rgb32> pixels(static_cast<size_t>(preview_width) * preview_height);
    for (int y = 0; y < preview_height; ++y)
        for (int x = 0; x < preview_width; ++x) {
            const int index = picture.pixels[static_cast<size_t>(y * 200 / preview_height) * 320 + x / 2];
            const uint8_t* c = &picture.palette[3 * index];
            pixels[static_cast<size_t>(y) * preview_width + x] =
                static_cast<pc::rgb32>(c[0]) << 16 | static_cast<pc::rgb32>(c[1]) << 8 | c[2];
        }
    // A dashed line in red just outside the band, so that the band itself
    // shows as it will.
    for (int line : {preview_row(board::band_first_row) - 1, preview_row(board::band_last_row + 1)})
        for (int x = 0; x < preview_width; ++x)
            if (x % 8 < 5) pixels[static_cast<size_t>(line) * preview_width + x] = 0xFF2020;
    return png_file::write_rgb(path, preview_width, preview_height, pixels.data(), error);
}

}  // namespace kit
