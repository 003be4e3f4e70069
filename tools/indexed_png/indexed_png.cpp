/*
 * Writes and reads 8-bit palette PNG files through libpng, moving one row of indices at a time
 * between the file and a picture's pixel array. The outer functions own the FILE, while the inner
 * ones own the libpng structures and free them before they return. An error inside libpng jumps
 * back to the setjmp in the inner function, which turns it into a plain false.
 */
#include "indexed_png.h"

#include <png.h>

#include <cstdio>

namespace indexed_png {

namespace {

bool write_file(FILE* file, const image& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first called; a later libpng error comes back here with a nonzero value,
    // so the calls below need no checks of their own.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i].red = picture.palette[3 * i];
        colours[i].green = picture.palette[3 * i + 1];
        colours[i].blue = picture.palette[3 * i + 2];
    }
    // All 256 entries go out, so the picture's palette must hold 768 bytes, used or not.
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        png_write_row(png, picture.pixels.data() + static_cast<size_t>(y) * picture.width);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool read_file(FILE* file, image& picture, std::string& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        error = "not a readable PNG file";
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // Checked before any row is read: at 8 bits without interlacing a row is exactly width bytes
    // and one pass fills the picture.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8 ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "not an 8-bit palette PNG without interlacing";
        return false;
    }
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    // Zeroed first, so a file with 16 colours sets bytes 0 to 47 and leaves the other entries
    // black.
    picture.palette.assign(768, 0);
    for (int i = 0; i < count && i < 256; ++i) {
        picture.palette[3 * i] = colours[i].red;
        picture.palette[3 * i + 1] = colours[i].green;
        picture.palette[3 * i + 2] = colours[i].blue;
    }
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
    for (int y = 0; y < picture.height; ++y) {
        png_read_row(png, picture.pixels.data() + static_cast<size_t>(y) * picture.width, nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool write(const std::string& path, const image& picture) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = write_file(file, picture);
    // Closing flushes what is still buffered and can fail when the disk is full, so its result
    // counts too. It comes before the test so that a failed write also closes the file before
    // removal.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::remove(path.c_str());
    return false;
}

bool read(const std::string& path, image& picture, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    const bool done = read_file(file, picture, error);
    std::fclose(file);
    return done;
}

}  // namespace indexed_png
