// The size every image output is drawn at, and the nearest-pixel maps
// that put either display mode into it.
//
// Both modes fill the same 4:3 monitor: mode 13h as 320 x 200 pixels,
// the text mode as 720 x 400 dots. The output is 320 * scale wide and,
// with the 4:3 correction, 240 * scale high (square pixels: 640 x 480 at
// scale 2), else 200 * scale (mode 13h's own pixels: 640 x 400). Output
// pixel (x, y) shows source pixel (x * w / W, y * h / H): in mode 13h
// without correction that is an exact integer enlargement; with it, rows
// repeat in a pattern of 5 source rows to 6 output rows (times scale).
// Text screens lose or repeat dots by the same rule (720 to 640 drops the
// ninth dot of each cell, mostly blank), so scale 2 or more keeps them
// readable.
#pragma once

#include <cstdint>
#include <vector>

namespace capture {

struct output_size {
    int scale = 2;
    bool four_by_three = true;

    int width() const { return 320 * scale; }
    int height() const { return (four_by_three ? 240 : 200) * scale; }
};

// For one source size: the source column of every output column and the
// source row of every output row.
struct pixel_map {
    int source_width = 0;
    int source_height = 0;
    std::vector<int> column;
    std::vector<int> row;
};

pixel_map make_pixel_map(const output_size& size, int source_width, int source_height);

// The first output position whose source position is at least `source`
// (map is non-decreasing): where a source span begins in the output.
int first_output_at(const std::vector<int>& map, int source);

// Caches the map for the last source size seen.
class scaler {
public:
    explicit scaler(output_size size) : size_(size) {}
    const pixel_map& map_for(int source_width, int source_height);
    const output_size& size() const { return size_; }

private:
    output_size size_;
    pixel_map graphics_;
    pixel_map text_;
};

}  // namespace capture
