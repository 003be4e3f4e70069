// The pixels of the sharp scaling (scaling_plan.h): each pixel of the
// 4:3 picture is the smooth (bilinear) sample of the source enlarged by
// whole factors, so it is either one source pixel or, along the edge
// between two, a blend of them.
//
// The scaling is worked out here, on the CPU, into an image the display
// then only has to draw with nearest-neighbour enlargement. Along an axis
// where the picture is a whole multiple of the source (320 -> 960) the
// image keeps the source's size and the display repeats each pixel, which
// is exact; along any other axis the image has the picture's size. A
// software rasteriser draws such an image at the cost of the plainest
// texture copy, far less than drawing the enlargement into a texture of
// its own and that smoothly into the window (bench/window says how much
// on the machine at hand); a GPU does not notice either way.
//
// Only the rows that show source rows which changed are remade, so a
// frame in which a band of the picture moves costs that band.
#pragma once

#include <cstdint>
#include <vector>

#include "feature/screen/row_bands.h"
#include "feature/screen/scaling_plan.h"

namespace screen {

// Where one output pixel along an axis takes its colour: from source
// pixel `first`, blended towards `second` by `weight` / 256.
struct axis_tap {
    int first = 0, second = 0, weight = 0;
    bool operator==(const axis_tap&) const = default;
};

class sharp_scaler {
public:
    // For a source of `source_w` x `source_h` pixels drawn as `plan` says.
    void prepare(int source_w, int source_h, const scaling_plan& plan);

    // The image this makes: the display draws it into plan.target,
    // repeating every pixel repeat_x() times across and repeat_y() down.
    int width() const { return static_cast<int>(x_.size()); }
    int height() const { return static_cast<int>(y_.size()); }
    int repeat_x() const { return repeat_x_; }
    int repeat_y() const { return repeat_y_; }
    const std::vector<axis_tap>& taps_x() const { return x_; }
    const std::vector<axis_tap>& taps_y() const { return y_; }

    // The image rows that show any of `source_rows`.
    row_range image_rows(row_range source_rows) const;

    // Takes `source_rows` of `source` (the whole picture, 0x00RRGGBB,
    // source_w a row, its other rows as at the last call) as changed and
    // returns the image rows that show them; image_row() then gives any
    // row of the image until the next call. The source must stay as it is
    // until then. The first call after prepare() takes the whole picture,
    // whatever rows it names.
    row_range take(const uint32_t* source, row_range source_rows);

    // Image row `r` (width() pixels) as the last take() left it: a row
    // kept here or in the source itself, or made in `scratch` (width()
    // pixels) when it blends two rows.
    const uint32_t* image_row(int r, uint32_t* scratch) const;

    // take(), and the image rows it returns written into `image`
    // (width() a row, height() rows).
    row_range scale(const uint32_t* source, row_range source_rows, uint32_t* image);

private:
    const uint32_t* across_row(int source_row) const;
    void scale_across(const uint32_t* source, uint32_t* out);

    std::vector<axis_tap> x_, y_;
    std::vector<uint32_t> across_;   // source rows scaled across, width() each, unless plain_x_
    std::vector<uint32_t> firsts_, seconds_;   // one row's pixels the taps across name
    std::vector<uint16_t> weights_x_;          // the taps' weights, once for each byte of a pixel
    const uint32_t* source_ = nullptr;
    int source_w_ = 0, source_h_ = 0;
    int repeat_x_ = 1, repeat_y_ = 1;
    bool plain_x_ = false;            // every tap across is its own source pixel: rows are the source's
    bool scaled_once_ = false;
};

// An image row of `w` pixels into `to` with each pixel repeated `repeat`
// times: the display's enlargement across, where the CPU does it.
void widen_row(const uint32_t* from, int w, int repeat, uint32_t* to);

// A 0x00RRGGBB colour `weight` / 256 of the way from `a` to `b`, rounded.
uint32_t blend(uint32_t a, uint32_t b, int weight);

}  // namespace screen
