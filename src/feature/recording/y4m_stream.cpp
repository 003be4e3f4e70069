/*
 * Scales palette-indexed frames to the output size and writes them as planar 4:2:0 video. The
 * palette is converted once per frame into lookup tables, so the pixel loops need just table reads
 * and sums. start() must supply the stream before the first add(), which sends the header ahead of
 * its frame. The buffers are sized once and reused.
 */
#include "feature/recording/y4m_stream.h"

namespace recorder {

y4m_stream::y4m_stream(capture::output_size size) : scale_(size) {
    const size_t pixels = static_cast<size_t>(size.width()) * static_cast<size_t>(size.height());
    // A full luma plane plus two quarter-size chroma planes: 640 x 480 needs 307200 + 2 * 76800 =
    // 460800 bytes. Width and height must be even, since add() reads whole 2 x 2 blocks.
    picture_.resize(pixels + pixels / 2);
    indices_.resize(pixels);
}

bool y4m_stream::write_header() {
    const capture::output_size& size = scale_.size();
    return std::fprintf(stream_, "YUV4MPEG2 W%d H%d F125875:1796 Ip A%s C420jpeg XCOLORRANGE=LIMITED\n",
                        size.width(), size.height(), size.four_by_three ? "1:1" : "5:6") > 0;
}

// The usual 8-bit integer form of the BT.601 matrix for studio range.
void y4m_stream::convert_palette(const capture::indexed_frame& frame) {
    // Entries from frame.colours up keep their older values, so the frame's pixels must stay below
    // that count.
    for (int i = 0; i < frame.colours; ++i) {
        const pc::rgb32 c = frame.palette[static_cast<size_t>(i)];
        const int r = static_cast<int>(c >> 16 & 0xFF), g = static_cast<int>(c >> 8 & 0xFF),
                  b = static_cast<int>(c & 0xFF);
        // Adding 128 rounds to nearest. White gives (56100 + 128) >> 8 = 219, plus 16 is 235;
        // black gives 16.
        luma_[static_cast<size_t>(i)] = static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
        // Left at 256 times scale so that rounding happens once, after four pixels are summed. The
        // weights add up to zero, so greys have no difference.
        blue_difference_[static_cast<size_t>(i)] = -38 * r - 74 * g + 112 * b;
        red_difference_[static_cast<size_t>(i)] = 112 * r - 94 * g - 18 * b;
    }
}

bool y4m_stream::add(const capture::indexed_frame& frame) {
    if (frames_ == 0 && !write_header()) return false;
    convert_palette(frame);
    const capture::pixel_map& map = scale_.map_for(frame.width, frame.height);
    const int width = scale_.size().width();
    const int height = scale_.size().height();
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = frame.pixels.data() + static_cast<size_t>(map.row[static_cast<size_t>(y)]) * frame.width;
        uint8_t* row = indices_.data() + static_cast<size_t>(y) * width;
        // Indices are scaled, not colours: each output pixel copies one source pixel, with no
        // blending.
        for (int x = 0; x < width; ++x) row[x] = source[map.column[static_cast<size_t>(x)]];
    }
    uint8_t* luma = picture_.data();
    for (size_t i = 0; i < indices_.size(); ++i) luma[i] = luma_[indices_[i]];
    // Each chroma sample is the mean of its 2 x 2 block's differences.
    uint8_t* blue = luma + indices_.size();
    uint8_t* red = blue + indices_.size() / 4;
    for (int y = 0; y < height; y += 2) {
        const uint8_t* top = indices_.data() + static_cast<size_t>(y) * width;
        const uint8_t* bottom = top + width;
        for (int x = 0; x < width; x += 2) {
            const uint8_t a = top[x], b = top[x + 1], c = bottom[x], d = bottom[x + 1];
            const int cb = blue_difference_[a] + blue_difference_[b] + blue_difference_[c] + blue_difference_[d];
            const int cr = red_difference_[a] + red_difference_[b] + red_difference_[c] + red_difference_[d];
            const size_t at = static_cast<size_t>(y / 2) * static_cast<size_t>(width / 2) + static_cast<size_t>(x / 2);
            // The sum is 4 * 256 times scale, hence the shift by 10 with 512 as half. Pure blue:
            // (114240 + 512) >> 10 = 112, stored as 240.
            blue[at] = static_cast<uint8_t>(((cb + 512) >> 10) + 128);
            red[at] = static_cast<uint8_t>(((cr + 512) >> 10) + 128);
        }
    }
    if (std::fputs("FRAME\n", stream_) < 0) return false;
    if (std::fwrite(picture_.data(), 1, picture_.size(), stream_) != picture_.size()) return false;
    // Reached only when the whole frame was accepted; a failed write leaves the count as it was.
    ++frames_;
    return true;
}

}  // namespace recorder
