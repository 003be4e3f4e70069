/*
 * Turns the machine's picture into scaled canvas pixels in two steps: show() notes the source rows
 * that changed and hands them to the scaler, and render() remakes the image rows they touch.
 */
#include "programs/page/page_output.h"

#include <algorithm>

namespace web {

namespace {

// 0x00RRGGBB as the bytes R, G, B, 255 of a little-endian word.
uint32_t rgba_word(uint32_t c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

}  // namespace

void page_output::show(const pc::machine& pc, uint64_t frame) {
    shown_.update(pc, frame, changed_);
    scaled_.changed(changed_.bands());
    changed_.clear();
}

void page_output::fit(int out_w, int out_h) {
    // At least 1 x 1, so the scaler is not asked for an empty or negative output.
    out_w_ = std::max(1, out_w);
    out_h_ = std::max(1, out_h);
}

screen::row_range page_output::render() {
    bands_.clear();
    if (shown_.width() == 0) return {};
    if (scaled_.fit(shown_.width(), shown_.height(), out_w_, out_h_)) {
        rgba_.assign(static_cast<size_t>(scaled_.width()) * scaled_.height(), 0);
        scratch_.assign(static_cast<size_t>(scaled_.width()), 0);
    }
    const size_t w = static_cast<size_t>(scaled_.width());
    scaled_.take(shown_.pixels(), [&](screen::row_range rows) {
        for (int r = rows.first; r < rows.last; ++r) {
            const uint32_t* from = scaled_.scaler().image_row(r, scratch_.data());
            uint32_t* to = &rgba_[static_cast<size_t>(r) * w];
            for (size_t x = 0; x < w; ++x) to[x] = rgba_word(from[x]);
        }
        bands_.push_back(rows);
    });
    if (bands_.empty()) return {};
    // The range may span rows that were not remade: bands 0 to 8 and 40 to 48 give 0 to 48.
    return {bands_.front().first, bands_.back().last};
}

}  // namespace web
