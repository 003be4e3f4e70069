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
    out_w_ = std::max(1, out_w);
    out_h_ = std::max(1, out_h);
}

screen::row_range page_output::render() {
    if (shown_.width() == 0) return {};
    if (scaled_.fit(shown_.width(), shown_.height(), out_w_, out_h_)) {
        const size_t pixels = static_cast<size_t>(scaled_.width()) * scaled_.height();
        image_.assign(pixels, 0);
        rgba_.assign(pixels, 0);
    }
    const screen::row_range rows = scaled_.scale(shown_.pixels(), image_.data());
    const size_t w = static_cast<size_t>(scaled_.width());
    for (size_t i = static_cast<size_t>(rows.first) * w; i < static_cast<size_t>(rows.last) * w; ++i)
        rgba_[i] = rgba_word(image_[i]);
    return rows;
}

}  // namespace web
