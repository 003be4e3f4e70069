/*
 * Writes an indexed frame as a palette PNG at the scaler's output size. write_indexed_png opens an
 * output_file, lets write_rows encode into its stream, and commits only if that succeeded.
 */
#include "hosts/recorder/indexed_png.h"

#include <png.h>

#include <vector>

#include "hosts/recorder/output_file.h"

namespace recorder {

namespace {

bool write_rows(FILE* file, const indexed_frame& frame, scaler& scale) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    const pixel_map& map = scale.map_for(frame.width, frame.height);
    const int width = scale.size().width();
    const int height = scale.size().height();
    std::vector<png_byte> row(static_cast<size_t>(width));
    std::vector<png_color> palette(static_cast<size_t>(frame.colours));
    // libpng errors jump back here. row and palette are already built, so the return destroys
    // them, and neither is resized afterwards.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int i = 0; i < frame.colours; ++i) {
        const pc::rgb32 c = frame.palette[static_cast<size_t>(i)];
        // A colour of 0xFF8000 becomes red 255, green 128, blue 0. Eight-bit pixels can address at
        // most 256 entries.
        palette[static_cast<size_t>(i)] = {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                                           static_cast<png_byte>(c)};
    }
    png_set_PLTE(png, info, palette.data(), frame.colours);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Scaling copies colour indices and blends nothing: with a column map of 0, 0, 1, 1 the
        // source pixels 7, 9 become 7, 7, 9, 9. A source row is read again for each output row
        // mapped to it.
        const uint8_t* source = frame.pixels.data() + static_cast<size_t>(map.row[static_cast<size_t>(y)]) * frame.width;
        for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = source[map.column[static_cast<size_t>(x)]];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_indexed_png(const std::string& path, const indexed_frame& frame, scaler& scale, std::string& error) {
    output_file file;
    if (!file.open(path, error)) return false;
    if (!write_rows(file.stream(), frame, scale)) {
        // write_rows tells only that it failed, so the message is the same whatever the cause.
        error = path + ": the PNG could not be written";
        return false;
    }
    return file.commit(error);
}

}  // namespace recorder
