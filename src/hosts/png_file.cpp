/*
 * Writes a screen image as an RGB PNG through libpng, with write_rows encoding into a file that
 * write_png opens, closes and removes again on failure.
 */
#include "hosts/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace hosts {

namespace {

bool write_rows(FILE* file, const pc::screen_image& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<size_t>(image.width) * 3);
    // libpng reports an error by jumping back here, since no error handler was given. row is built
    // before this point so that the return below still destroys it, and png and info do not change
    // after it.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        const pc::rgb32* source = image.pixels.data() + static_cast<size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            // 0xFF8000 becomes the bytes 255, 128, 0; the casts drop the higher bits.
            row[3 * x] = static_cast<png_byte>(source[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(source[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(source[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const std::string& path, const pc::screen_image& image) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = write_rows(file, image);
    // fclose flushes what stdio still buffers, so a full disk may show only here.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::remove(path.c_str());
    return false;
}

}  // namespace hosts
