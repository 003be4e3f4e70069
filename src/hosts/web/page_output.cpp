#include "hosts/web/page_output.h"

#include <algorithm>
#include <cstring>

namespace web {

namespace {

// 0x00RRGGBB as the bytes R, G, B, 255 of a little-endian word.
uint32_t rgba_word(uint32_t c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

}  // namespace

void page_output::show(const pc::screen_image& image) {
    const size_t w = static_cast<size_t>(image.width);
    if (image.width != source_w_ || image.height != source_h_) {
        source_w_ = image.width;
        source_h_ = image.height;
        source_.assign(image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(w * source_h_));
        fitted_ = false;
        return;
    }
    for (int r = 0; r < source_h_; ++r) {
        const pc::rgb32* from = &image.pixels[static_cast<size_t>(r) * w];
        uint32_t* to = &source_[static_cast<size_t>(r) * w];
        if (std::memcmp(from, to, w * sizeof(uint32_t)) == 0) continue;
        std::memcpy(to, from, w * sizeof(uint32_t));
        changed_.first = changed_.empty() ? r : std::min(changed_.first, r);
        changed_.last = std::max(changed_.last, r + 1);
    }
}

void page_output::fit(int out_w, int out_h) {
    if (out_w != out_w_ || out_h != out_h_) fitted_ = false;
    out_w_ = std::max(1, out_w);
    out_h_ = std::max(1, out_h);
}

window::row_range page_output::render() {
    if (source_w_ == 0) return {};
    if (!fitted_) {
        plan_ = window::plan_scaling(source_w_, source_h_, out_w_, out_h_);
        scaler_.prepare(source_w_, source_h_, plan_);
        const size_t pixels = static_cast<size_t>(scaler_.width()) * scaler_.height();
        scaled_.assign(pixels, 0);
        rgba_.assign(pixels, 0);
        changed_ = {0, source_h_};
        fitted_ = true;
    }
    if (changed_.empty()) return {};
    const window::row_range rows = scaler_.scale(source_.data(), changed_, scaled_.data());
    changed_ = {};
    const size_t w = static_cast<size_t>(scaler_.width());
    for (size_t i = static_cast<size_t>(rows.first) * w; i < static_cast<size_t>(rows.last) * w; ++i)
        rgba_[i] = rgba_word(scaled_[i]);
    return rows;
}

}  // namespace web
