#include "feature/screen/sharp_scaler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen {

namespace {

// One axis: `source` pixels enlarged `factor` times, then sampled
// smoothly at the centres of `target` pixels, as a texture's linear filter
// does (sample points at texel centres, clamped at the edges). Returns the
// number of times the display repeats each tap: when the target is a
// whole multiple of the source the samples fall on the enlarged pixels'
// centres, every tap is a plain source pixel, and the repeat does it all.
int axis_taps(int source, int factor, int target, std::vector<axis_tap>& taps) {
    taps.clear();
    if (source <= 0 || target <= 0) return 1;
    if (target % source == 0) {
        for (int i = 0; i < source; ++i) taps.push_back({i, i, 0});
        return target / source;
    }
    const int64_t enlarged = static_cast<int64_t>(source) * factor;
    const int64_t two_t = 2 * static_cast<int64_t>(target);
    for (int o = 0; o < target; ++o) {
        // The sample point in enlarged pixels, times 2 * target.
        const int64_t at = (2 * static_cast<int64_t>(o) + 1) * enlarged - target;
        int64_t pixel = at > 0 ? at / two_t : 0;
        int64_t weight = at > 0 ? ((at % two_t) * 256 + target) / two_t : 0;
        if (weight == 256) ++pixel, weight = 0;
        if (pixel >= enlarged - 1) pixel = enlarged - 1, weight = 0;
        const int first = static_cast<int>(pixel / factor);
        const int second = static_cast<int>((pixel + 1) / factor);
        if (first == second || weight == 0)
            taps.push_back({first, first, 0});
        else
            taps.push_back({first, second, static_cast<int>(weight)});
    }
    return 1;
}

// blend() of n pixels of `a` and `b` into `out`, worked a byte at a time
// with the weight weight_of(byte): each colour's product stays within 16
// bits, so the compiler takes many bytes in one instruction, and the
// result is blend()'s to the bit.
template <class Weight>
void blend_bytes(const uint32_t* a, const uint32_t* b, Weight weight_of, uint32_t* out, size_t n) {
    const auto* pa = reinterpret_cast<const uint8_t*>(a);
    const auto* pb = reinterpret_cast<const uint8_t*>(b);
    auto* po = reinterpret_cast<uint8_t*>(out);
    for (size_t i = 0; i < n * 4; ++i) {
        const uint16_t w = weight_of(i);
        po[i] = static_cast<uint8_t>(static_cast<uint16_t>(pa[i] * (256 - w) + pb[i] * w + 128) >> 8);
    }
}

// One image row widened `R` times across: each pixel repeated. Four
// pixels at a time where the machine has SSE2 (every x86-64), by shuffles
// that lay out four pixels' R copies in R stores.
template <int R>
void widen(const uint32_t* from, int w, uint32_t* to) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4, to += 4 * R) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));   // a b c d
        auto* out = reinterpret_cast<__m128i*>(to);
        if constexpr (R == 2) {
            _mm_storeu_si128(out, _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 0, 0)));       // a a b b
            _mm_storeu_si128(out + 1, _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 2, 2)));   // c c d d
        } else if constexpr (R == 3) {
            _mm_storeu_si128(out, _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0)));       // a a a b
            _mm_storeu_si128(out + 1, _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1)));   // b b c c
            _mm_storeu_si128(out + 2, _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2)));   // c d d d
        } else {
            _mm_storeu_si128(out, _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 0, 0, 0)));
            _mm_storeu_si128(out + 1, _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 1, 1)));
            _mm_storeu_si128(out + 2, _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 2, 2)));
            _mm_storeu_si128(out + 3, _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 3)));
        }
    }
#endif
    for (; x < w; ++x)
        for (int i = 0; i < R; ++i) *to++ = from[x];
}

}  // namespace

void widen_row(const uint32_t* from, int w, int repeat, uint32_t* to) {
    switch (repeat) {
    case 1: std::memcpy(to, from, static_cast<size_t>(w) * 4); return;
    case 2: widen<2>(from, w, to); return;
    case 3: widen<3>(from, w, to); return;
    case 4: widen<4>(from, w, to); return;
    default:
        for (int x = 0; x < w; ++x)
            for (int i = 0; i < repeat; ++i) *to++ = from[x];
    }
}

uint32_t blend(uint32_t a, uint32_t b, int weight) {
    // Red and blue side by side in one multiply, green in another: each
    // product stays within its 16 bits.
    const auto w = static_cast<uint32_t>(weight), v = 256 - w;
    const uint32_t rb = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8;
    const uint32_t g = ((a & 0x00FF00u) * v + (b & 0x00FF00u) * w + 0x008000u) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

void sharp_scaler::prepare(int source_w, int source_h, const scaling_plan& plan) {
    source_w_ = source_w;
    source_h_ = source_h;
    repeat_x_ = axis_taps(source_w, plan.factor_x, plan.target.w, x_);
    repeat_y_ = axis_taps(source_h, plan.factor_y, plan.target.h, y_);
    // Only a whole multiple gives as many taps as source pixels.
    plain_x_ = static_cast<int>(x_.size()) == source_w;
    across_.assign(plain_x_ ? 0 : static_cast<size_t>(std::max(source_h, 0)) * x_.size(), 0);
    firsts_.assign(plain_x_ ? 0 : x_.size(), 0);
    seconds_.assign(firsts_.size(), 0);
    weights_x_.clear();
    if (!plain_x_)
        for (const axis_tap& t : x_) weights_x_.insert(weights_x_.end(), 4, static_cast<uint16_t>(t.weight));
    source_ = nullptr;
    scaled_once_ = false;
}

row_range sharp_scaler::image_rows(row_range source_rows) const {
    // The taps go down the source in order, each blending a row with the
    // next at most: the rows sought begin at the first tap on the row just
    // above the band and end before the first tap below it.
    const auto on_or_after = [&](int row) {
        return std::partition_point(y_.begin(), y_.end(), [&](const axis_tap& t) { return t.first < row; });
    };
    row_range rows{height(), 0};
    for (auto t = on_or_after(source_rows.first - 1); t != y_.end() && t->first < source_rows.last; ++t) {
        const bool first_in = t->first >= source_rows.first;
        const bool second_in = t->weight && t->second >= source_rows.first && t->second < source_rows.last;
        if (first_in || second_in) {
            const int r = static_cast<int>(t - y_.begin());
            rows.first = std::min(rows.first, r);
            rows.last = r + 1;
        }
    }
    return rows.empty() ? row_range{} : rows;
}

const uint32_t* sharp_scaler::across_row(int source_row) const {
    const size_t r = static_cast<size_t>(source_row);
    return plain_x_ ? source_ + r * static_cast<size_t>(source_w_) : &across_[r * x_.size()];
}

row_range sharp_scaler::take(const uint32_t* source, row_range source_rows) {
    // The first scaling after prepare() has no earlier rows to lean on.
    if (!scaled_once_) source_rows = {0, source_h_};
    scaled_once_ = true;
    source_ = source;
    source_rows.first = std::max(source_rows.first, 0);
    source_rows.last = std::min(source_rows.last, source_h_);
    const row_range rows = image_rows(source_rows);
    if (rows.empty() || plain_x_) return rows;
    // Image rows that blend a changed row with an unchanged one read the
    // unchanged one's earlier scaling, still in across_.
    for (int r = source_rows.first; r < source_rows.last; ++r)
        scale_across(source + static_cast<size_t>(r) * source_w_, &across_[static_cast<size_t>(r) * x_.size()]);
    return rows;
}

// One source row across: the two pixels each tap names gathered, then
// blended a byte at a time with the taps' weights.
void sharp_scaler::scale_across(const uint32_t* source, uint32_t* out) {
    for (size_t i = 0; i < x_.size(); ++i) {
        firsts_[i] = source[x_[i].first];
        seconds_[i] = source[x_[i].second];
    }
    const uint16_t* weights = weights_x_.data();
    blend_bytes(firsts_.data(), seconds_.data(), [weights](size_t i) { return weights[i]; }, out, x_.size());
}

const uint32_t* sharp_scaler::image_row(int r, uint32_t* scratch) const {
    const axis_tap& t = y_[static_cast<size_t>(r)];
    if (!t.weight) return across_row(t.first);
    const auto weight = static_cast<uint16_t>(t.weight);
    blend_bytes(across_row(t.first), across_row(t.second), [weight](size_t) { return weight; }, scratch, x_.size());
    return scratch;
}

row_range sharp_scaler::scale(const uint32_t* source, row_range source_rows, uint32_t* image) {
    const row_range rows = take(source, source_rows);
    const size_t w = x_.size();
    for (int r = rows.first; r < rows.last; ++r) {
        uint32_t* out = image + static_cast<size_t>(r) * w;
        const uint32_t* row = image_row(r, out);
        if (row != out) std::memcpy(out, row, w * sizeof(uint32_t));
    }
    return rows;
}

}  // namespace screen
