/*
 * Keeps an RGBA copy of the latest frame at output size. show() gathers changed source rows into
 * one pending range and fit() notes the output size; render() uses up both, replanning only if the
 * size or source changed, then scaling and converting just the rows affected.
 */
#include "hosts/web/page_output.h"

#include <algorithm>

namespace web {

namespace {

// 0x00RRGGBB as the bytes R, G, B, 255 of a little-endian word.
uint32_t rgba_word(uint32_t c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

}  // namespace

void page_output::show(const pc::screen_image& image) {
    const bool same = shown_.take(image, [&](int r) {
        // Rows add up over several frames until render() takes them; last is exclusive, so rows 10
        // and 40 give 10 to 41.
        changed_.first = changed_.empty() ? r : std::min(changed_.first, r);
        changed_.last = std::max(changed_.last, r + 1);
    });
    if (!same) fitted_ = false;
}

void page_output::fit(int out_w, int out_h) {
    if (out_w != out_w_ || out_h != out_h_) fitted_ = false;
    out_w_ = std::max(1, out_w);
    out_h_ = std::max(1, out_h);
}

screen::row_range page_output::render() {
    if (shown_.width() == 0) return {};
    if (!fitted_) {
        plan_ = screen::plan_scaling(shown_.width(), shown_.height(), out_w_, out_h_);
        scaler_.prepare(shown_.width(), shown_.height(), plan_);
        const size_t pixels = static_cast<size_t>(scaler_.width()) * scaler_.height();
        scaled_.assign(pixels, 0);
        rgba_.assign(pixels, 0);
        // The buffers were just cleared, so every source row is due, whatever was noted before.
        changed_ = {0, shown_.height()};
        fitted_ = true;
    }
    if (changed_.empty()) return {};
    const screen::row_range rows = scaler_.scale(shown_.pixels(), changed_, scaled_.data());
    changed_ = {};
    const size_t w = static_cast<size_t>(scaler_.width());
    for (size_t i = static_cast<size_t>(rows.first) * w; i < static_cast<size_t>(rows.last) * w; ++i)
        rgba_[i] = rgba_word(scaled_[i]);
    return rows;
}

}  // namespace web
