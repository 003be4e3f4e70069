// Scan-out: the picture the VGA sends to the monitor, as 8-bit RGB.
//
// Mode 13h: each byte of the frame buffer, ANDed with the PEL mask,
// selects a DAC entry. Mode 03h: each cell's glyph and attribute select a
// text colour, the attribute palette registers turn it into a DAC index,
// and the DAC gives the colour. The DAC's 6-bit components become 8-bit
// ones by repeating their top bits below them, (v << 2) | (v >> 4), which
// maps 0 to 0 and 63 to 255 and is undone exactly by v >> 2.
//
// In mode 13h each line of the picture depends only on its own 320 bytes
// and the DAC, so a band of lines can be scanned out by itself.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pc {

class machine;

constexpr int graphics_width = 320;
constexpr int graphics_height = 200;
constexpr int text_width = 720;    // 80 cells of 9 dots
constexpr int text_height = 400;   // 25 cells of 16 lines

// 0x00RRGGBB.
using rgb32 = uint32_t;

constexpr uint8_t expand_6_to_8(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }
constexpr uint8_t narrow_8_to_6(uint8_t v) { return static_cast<uint8_t>(v >> 2); }

struct screen_image {
    int width = 0;
    int height = 0;
    std::array<rgb32, text_width * text_height> pixels{};   // row-major, width per row
};

// The frame the machine shows now; `frame` is the frame's number, which
// sets the phase of the text mode's cursor and blink.
void scan_out(const machine& pc, uint64_t frame, screen_image& image);

void scan_out_13h(const machine& pc, std::span<rgb32> pixels);
// Lines [first, last) of the mode 13h picture, into their places in a
// whole picture's `pixels`; the other lines are left as they are.
void scan_out_13h_rows(const machine& pc, int first, int last, std::span<rgb32> pixels);
void scan_out_text(const machine& pc, uint64_t frame, std::span<rgb32> pixels);

// The 256 DAC entries as 8-bit RGB.
std::array<rgb32, 256> dac_to_rgb(const machine& pc);

}  // namespace pc
