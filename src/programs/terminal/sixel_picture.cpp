#include "programs/terminal/sixel_picture.h"

#include <sixel.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "feature/screen/scaling_plan.h"
#include "programs/terminal/capabilities.h"
#include "pc/machine.h"

namespace terminal {

namespace {

// The largest picture drawn: four times the PC's pixels each way.
constexpr int largest_width = 4 * pc::graphics_width;
constexpr int largest_height = 4 * 240;

int append(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
    return size;
}

}  // namespace

bool sixel_picture::fit(int columns, int rows, int cell_width, int cell_height) {
    if (columns < 4 || rows < 3 || cell_width <= 0 || cell_height <= 0) return false;
    columns = std::min(columns, cells::largest_columns);
    rows = std::min(rows, cells::largest_rows);
    cell_width = std::min(cell_width, cells::largest_cell_pixels);
    cell_height = std::min(cell_height, cells::largest_cell_pixels);
    // The text area in 64 bits, and the picture no larger than a few
    // times its own pixels, centred where a larger area would take more:
    // its buffers stay small whatever the terminal says of itself.
    const int64_t full_w = int64_t{columns} * cell_width, full_h = int64_t{rows - 1} * cell_height;
    const int area_w = static_cast<int>(std::min<int64_t>(full_w, largest_width));
    const int area_h = static_cast<int>(std::min<int64_t>(full_h, largest_height));
    const screen::rect target =
        screen::plan_scaling(pc::graphics_width, pc::graphics_height, area_w, area_h).target;
    // On a cell's corner: the place rounded down to whole cells.
    left_ = static_cast<int>((target.x + (full_w - area_w) / 2) / cell_width);
    top_ = static_cast<int>((target.y + (full_h - area_h) / 2) / cell_height);
    width_ = target.w;
    height_ = target.h;
    if (width_ < 8 || height_ < 6) return false;
    columns_.resize(static_cast<size_t>(width_));
    rows_.resize(static_cast<size_t>(height_));
    for (int x = 0; x < width_; ++x) columns_[static_cast<size_t>(x)] = x * pc::graphics_width / width_;
    for (int y = 0; y < height_; ++y) rows_[static_cast<size_t>(y)] = y * pc::graphics_height / height_;
    indices_.assign(static_cast<size_t>(width_ * height_), 0);
    picture_.assign(indices_.size(), 0);
    shown_.assign(indices_.size(), 0xFF000000u);
    cell_height_ = cell_height;
    strip_height_ = std::lcm(cell_height, 6);
    return true;
}

void sixel_picture::update(const pc::machine& pc, std::string& out) {
    if (width_ == 0) return;
    dac_ = pc::dac_to_rgb(pc);
    const uint8_t mask = pc.dac().pel_mask();
    const uint8_t* memory = pc.graphics_memory().data();
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = memory + rows_[static_cast<size_t>(y)] * pc::graphics_width;
        const size_t at = static_cast<size_t>(y * width_);
        for (int x = 0; x < width_; ++x) {
            const uint8_t index = row[columns_[static_cast<size_t>(x)]] & mask;
            indices_[at + static_cast<size_t>(x)] = index;
            picture_[at + static_cast<size_t>(x)] = dac_[index];
        }
    }
    for (int first = 0; first < height_; first += strip_height_) {
        const int h = std::min(strip_height_, height_ - first);
        const auto from = static_cast<std::ptrdiff_t>(first * width_), count = static_cast<std::ptrdiff_t>(h * width_);
        if (std::equal(picture_.begin() + from, picture_.begin() + from + count, shown_.begin() + from)) continue;
        send_strip(first, h, out);
        std::copy_n(picture_.begin() + from, count, shown_.begin() + from);
    }
}

void sixel_picture::send_strip(int first, int height, std::string& out) {
    // The strip's own registers: the DAC entries it uses, in order.
    std::array<int, 256> register_of;
    register_of.fill(-1);
    std::vector<uint8_t> palette;
    const size_t count = static_cast<size_t>(width_ * height);
    strip_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t index = indices_[static_cast<size_t>(first * width_) + i];
        if (register_of[index] < 0) {
            register_of[index] = static_cast<int>(palette.size() / 3);
            const pc::rgb32 c = dac_[index];
            palette.insert(palette.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
        }
        strip_[i] = static_cast<uint8_t>(register_of[index]);
    }
    out += "\x1b[" + std::to_string(top_ + first / cell_height_ + 1) + ";" + std::to_string(left_ + 1) + "H";
    sixel_output_t* output = nullptr;
    sixel_dither_t* dither = nullptr;
    if (SIXEL_FAILED(sixel_output_new(&output, append, &out, nullptr))) return;
    if (SIXEL_SUCCEEDED(sixel_dither_new(&dither, static_cast<int>(palette.size() / 3), nullptr))) {
        sixel_dither_set_palette(dither, palette.data());
        sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
        sixel_encode(strip_.data(), width_, height, 8, dither, output);
        sixel_dither_unref(dither);
    }
    sixel_output_unref(output);
}

}  // namespace terminal
