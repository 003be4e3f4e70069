/*
 * Turns the machine's current frame into sixel escape data appended to a string. A successful
 * fit() has to come first: it places the picture and sizes the buffers that update() works in.
 * update() then takes the frame through scan-out, scaling and pixel repetition, and compares the
 * result strip by strip with the copy kept of what was sent. send_strip() encodes a strip that
 * differs, through libsixel, behind a cursor move.
 */
#include "hosts/terminal/sixel_picture.h"

#include <sixel.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "hosts/screen/scaling_plan.h"
#include "pc/machine.h"

namespace terminal {

namespace {

// libsixel's write callback: priv is the string handed to sixel_output_new, so the encoded bytes
// land right behind the cursor sequence.
int append(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
    return size;
}

}  // namespace

bool sixel_picture::fit(int columns, int rows, int cell_width, int cell_height) {
    if (columns < 4 || rows < 3 || cell_width <= 0 || cell_height <= 0) return false;
    const int area_w = columns * cell_width, area_h = (rows - 1) * cell_height;
    screen::scaling_plan plan = screen::plan_scaling(pc::graphics_width, pc::graphics_height, area_w, area_h);
    // On a cell's corner: the place rounded down to whole cells.
    left_ = plan.target.x / cell_width;
    top_ = plan.target.y / cell_height;
    // The target follows the snapped cell: an x of 37 with cells 8 wide gives column 4 and x 32.
    plan.target.x = left_ * cell_width;
    plan.target.y = top_ * cell_height;
    width_ = plan.target.w;
    height_ = plan.target.h;
    if (width_ < 8 || height_ < 6) return false;
    scaler_.prepare(pc::graphics_width, pc::graphics_height, plan);
    image_.assign(static_cast<size_t>(scaler_.width() * scaler_.height()), 0);
    picture_.assign(static_cast<size_t>(width_ * height_), 0);
    // The top byte is set, which a 0x00RRGGBB pixel never has, so every strip differs at the first
    // update.
    shown_.assign(picture_.size(), 0xFF000000u);
    cell_height_ = cell_height;
    // Cells 16 high give strips of 48 pixels: 3 cell rows and 8 sixel bands.
    strip_height_ = std::lcm(cell_height, 6);
    return true;
}

void sixel_picture::update(const pc::machine& pc, std::string& out) {
    if (width_ == 0) return;
    pc::scan_out_13h(pc, source_->pixels);
    scaler_.scale(source_->pixels.data(), {0, pc::graphics_height}, image_.data());
    const int rx = scaler_.repeat_x(), ry = scaler_.repeat_y(), iw = scaler_.width();
    for (int y = 0; y < height_; ++y) {
        // Each image row serves ry screen rows; the clamp keeps any remainder on the last row
        // instead of reading past the image.
        const uint32_t* row = image_.data() + static_cast<size_t>(std::min(y / ry, scaler_.height() - 1) * iw);
        uint32_t* to = picture_.data() + static_cast<size_t>(y * width_);
        for (int x = 0; x < width_; ++x) to[x] = row[std::min(x / rx, iw - 1)];
    }
    for (int first = 0; first < height_; first += strip_height_) {
        // The last strip may be shorter: a height of 400 in strips of 48 leaves 16.
        const int h = std::min(strip_height_, height_ - first);
        const size_t from = static_cast<size_t>(first * width_), count = static_cast<size_t>(h * width_);
        if (std::equal(picture_.begin() + static_cast<std::ptrdiff_t>(from),
                       picture_.begin() + static_cast<std::ptrdiff_t>(from + count),
                       shown_.begin() + static_cast<std::ptrdiff_t>(from)))
            continue;
        send_strip(first, h, out);
        std::copy_n(picture_.begin() + static_cast<std::ptrdiff_t>(from), count,
                    shown_.begin() + static_cast<std::ptrdiff_t>(from));
    }
}

void sixel_picture::send_strip(int first, int height, std::string& out) {
    strip_.resize(static_cast<size_t>(width_ * height * 3));
    for (int i = 0; i < width_ * height; ++i) {
        const uint32_t c = picture_[static_cast<size_t>(first * width_ + i)];
        strip_[static_cast<size_t>(3 * i)] = static_cast<uint8_t>(c >> 16);
        strip_[static_cast<size_t>(3 * i + 1)] = static_cast<uint8_t>(c >> 8);
        strip_[static_cast<size_t>(3 * i + 2)] = static_cast<uint8_t>(c);
    }
    // Cursor positions count from 1. The division is exact because strips start on whole cell
    // rows: top_ 2, first 96 and cells 16 high give row 9.
    out += "\x1b[" + std::to_string(top_ + first / cell_height_ + 1) + ";" + std::to_string(left_ + 1) + "H";
    sixel_output_t* output = nullptr;
    sixel_dither_t* dither = nullptr;
    if (SIXEL_FAILED(sixel_output_new(&output, append, &out, nullptr))) return;
    if (SIXEL_SUCCEEDED(sixel_dither_new(&dither, 256, nullptr))) {
        sixel_dither_set_diffusion_type(dither, SIXEL_DIFFUSE_NONE);
        if (SIXEL_SUCCEEDED(sixel_dither_initialize(dither, strip_.data(), width_, height, SIXEL_PIXELFORMAT_RGB888,
                                                    SIXEL_LARGE_AUTO, SIXEL_REP_AUTO, SIXEL_QUALITY_HIGH)))
            sixel_encode(strip_.data(), width_, height, 3, dither, output);
        sixel_dither_unref(dither);
    }
    sixel_output_unref(output);
}

}  // namespace terminal
