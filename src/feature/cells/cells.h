// The PC's screen as terminal cells.
//
// A terminal shows a grid of character cells, each one character in a
// foreground and a background colour. The text mode's screens become
// cells one for one (80 x 25, the character and its attribute's colours,
// as the DAC shows them, so the fades show too). The mode 13h picture
// becomes half-block cells: ▀ in the foreground colour is the upper half
// of a cell, the background the lower, so a cell shows two pixels, one
// above the other, of a picture reduced to the grid.
//
// Colours are then brought to what the terminal can show (colour_depth):
// 24-bit colours as they are, the 256 colours of the xterm palette's
// cube and grey ramp, or the 16 colours of the PC's text mode, whose
// backgrounds a classic ANSI terminal gives only 8 of.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pc/scan_out.h"

namespace pc {
class machine;
}

namespace cells {

enum class colour_depth : uint8_t {
    direct,      // 24-bit: the colour is 0xRRGGBB
    xterm_256,   // an index of the 256-colour palette, 16 to 255
    pc_16,       // a PC text colour 0 to 15 (foreground and background)
    pc_16_8,     // a PC text colour, backgrounds 0 to 7 only
};

constexpr uint8_t upper_half_block = 223;   // ▀ in code page 437
constexpr uint8_t lower_half_block = 220;   // ▄
constexpr uint8_t full_block = 219;         // █

// The largest terminal drawn on, in cells and in a cell's pixels: more
// than a wall of screens shows with a small font. A size beyond it,
// whoever tells it, is taken as the largest, so that every buffer the
// picture needs is bounded whatever is said.
inline constexpr int largest_columns = 1000;
inline constexpr int largest_rows = 500;
inline constexpr int largest_cell_pixels = 256;

struct cell {
    uint8_t glyph = ' ';   // a code page 437 byte
    bool blink = false;
    uint32_t foreground = 0;   // 0xRRGGBB, or a palette index (colour_depth)
    uint32_t background = 0;
    bool operator==(const cell&) const = default;
};

struct grid {
    int columns = 0;
    int rows = 0;
    std::vector<cell> cells;   // row-major
    void resize(int c, int r) {
        columns = c;
        rows = r;
        cells.assign(static_cast<size_t>(c) * static_cast<size_t>(r), cell{});
    }
    cell& at(int column, int row) { return cells[static_cast<size_t>(row * columns + column)]; }
    const cell& at(int column, int row) const { return cells[static_cast<size_t>(row * columns + column)]; }
};

// Where the picture goes in a grid of `columns` x `rows` cells: its
// width in cells and height in half-cells, at the left and top given.
struct picture_place {
    int left = 0;     // cells
    int top = 0;      // half-cells, always even
    int width = 0;    // cells
    int height = 0;   // half-cells
};

// The picture at 4:3, as large as fits, centred, for cells of
// `cell_width` x `cell_height` pixels (0 when unknown: twice as high as
// wide, the shape of most terminals' fonts).
picture_place fit_picture(int columns, int rows, int cell_width = 0, int cell_height = 0);

// The 320 x 200 picture `pixels` reduced to `width` x `height`: each
// output pixel is the rounded mean of the source pixels in its box, the
// columns from 320 c / width (rounded down) up to 320 (c + 1) / width,
// the rows likewise of 200.
void reduce_picture(std::span<const pc::rgb32> pixels, int width, int height, std::span<pc::rgb32> out);
// The same for output rows [first, last) only.
void reduce_picture_rows(std::span<const pc::rgb32> pixels, int width, int height, int first, int last,
                         std::span<pc::rgb32> out);

// The half-block cells of grid row `row` from the reduced picture
// (place.width x place.height pixels), black beyond it.
void picture_cells(std::span<const pc::rgb32> reduced, const picture_place& place, int row, colour_depth depth,
                   grid& out);

// The text mode's 80 x 25 cells, as far as they fit in `out`, at its top
// left; cells beyond them blank and black. Blinking characters are
// marked for the terminal to blink.
void text_cells(const pc::machine& pc, colour_depth depth, grid& out);

// A colour brought to `depth` (foreground: any of 16; background: 8 for
// pc_16_8 when `background`).
uint32_t quantize(pc::rgb32 colour, colour_depth depth, bool background = false);
// The colour a palette index of `depth` stands for.
pc::rgb32 palette_colour(uint32_t index, colour_depth depth);

}  // namespace cells
