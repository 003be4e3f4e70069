// PNG files (libpng), the one reader and writer of them in the tree: RGB
// for what the monitor showed, palette files for pictures that keep their
// colour indices (the recorder's frames, the painter's picture). libpng
// never prints: a failure comes back as its reason, for the caller to
// report in its own words.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace png_file {

// What a file holds: width x height pixels, top row first. With a palette
// each pixel is one colour index; without one, red, green and blue bytes.
struct layout {
    int width = 0;
    int height = 0;
    std::span<const uint32_t> palette;   // 1 to 256 colours, 0x00RRGGBB; empty for RGB
};

// Puts row y's bytes (width of them with a palette, 3 * width without) in
// `row`.
using row_source = std::function<void(int y, uint8_t* row)>;

// Writes the file to an open stream; false, with the reason in `error`.
bool write(FILE* stream, const layout& shape, const row_source& rows, std::string& error);

// Writes the file at `path`, whole or not at all (base::output_file): a
// failure leaves what was there before, and no file of its own. False,
// with "path: reason" in `error`.
bool write(const std::string& path, const layout& shape, const row_source& rows, std::string& error);

// 0x00RRGGBB pixels, `width` a row, as an RGB file.
bool write_rgb(const std::string& path, int width, int height, const uint32_t* pixels, std::string& error);

// A palette picture in memory, as the build's tools keep it.
struct indexed_image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // width * height colour indices, top row first
    std::vector<uint8_t> palette;  // 256 entries of red, green, blue, 8 bits each
};

// Writes a 256-entry palette file.
bool write_indexed(const std::string& path, const indexed_image& picture, std::string& error);

// Decides from a file's header alone whether a picture of width x height
// is read at all, before anything of its size is allocated; false, with
// the reason in `error`.
using size_check = std::function<bool(int width, int height, std::string& error)>;

// At most 16 million pixels, where the caller names no size of its own.
bool usual_size(int width, int height, std::string& error);

// Reads a palette file of bit depth 8, if it is a regular file
// (base::open_regular_file) of a size `accept` takes; palettes shorter
// than 256 entries are padded with black. False, with "path: reason",
// when it is not such a file.
bool read_indexed(const std::string& path, indexed_image& picture, std::string& error,
                  const size_check& accept = usual_size);

}  // namespace png_file
