/*
 * Turns a pixel picture or the machine's text memory into terminal cells. For a picture,
 * fit_picture picks the rectangle, reduce_picture or reduce_picture_rows averages the source into
 * a buffer of that size, and picture_cells builds one grid row per call from it, so the same width
 * and height must go through all three. text_cells reads the machine directly and fills the whole
 * grid. Colours become cell numbers through quantize, except in pc_16_8 pictures, where three
 * block glyphs compete on error. No state is kept between calls; callers size the grid and the
 * buffers beforehand.
 */
#include "feature/cells/cells.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "pc/machine.h"

namespace cells {

namespace {

constexpr int source_width = pc::graphics_width;
constexpr int source_height = pc::graphics_height;

int red(pc::rgb32 c) { return static_cast<int>(c >> 16 & 0xFF); }
int green(pc::rgb32 c) { return static_cast<int>(c >> 8 & 0xFF); }
int blue(pc::rgb32 c) { return static_cast<int>(c & 0xFF); }
pc::rgb32 rgb(int r, int g, int b) {
    return static_cast<pc::rgb32>(r) << 16 | static_cast<pc::rgb32>(g) << 8 | static_cast<pc::rgb32>(b);
}

// The squared distance is enough because results are only compared or summed. Its largest value is
// 3 * 255 * 255 = 195075, so two of them add up well within an int.
int distance(pc::rgb32 a, pc::rgb32 b) {
    const int dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
    return dr * dr + dg * dg + db * db;
}

// The text mode's 16 colours as the BIOS loads them into the DAC.
constexpr std::array<pc::rgb32, 16> pc_colours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The xterm palette's colour cube: six levels per component.
constexpr std::array<int, 6> cube_levels = {0, 95, 135, 175, 215, 255};

// Returns an index into cube_levels, not a level. A tie keeps the lower one: 115 is 20 away from
// both 95 and 135 and gives index 1.
int nearest_level(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(cube_levels[static_cast<size_t>(i)] - v) < std::abs(cube_levels[static_cast<size_t>(best)] - v))
            best = i;
    return best;
}

// Compares the best cube colour with the best grey. 0x808080 gives cube index 102 (135 each,
// distance 147) and grey 244 (128 each, distance 0), so 244 wins.
uint32_t nearest_256(pc::rgb32 c) {
    // Squared distance is a sum over components, so the nearest level of each one separately gives
    // the nearest cube colour.
    const int r = nearest_level(red(c)), g = nearest_level(green(c)), b = nearest_level(blue(c));
    const uint32_t cube = static_cast<uint32_t>(16 + 36 * r + 6 * g + b);
    // The grey ramp, 232 to 255, is 8 + 10 i.
    const int mean = (red(c) + green(c) + blue(c)) / 3;
    // Adding 5 rounds to the nearest step. The clamp is needed for light colours: a mean of 255
    // gives 25, past the last step, 23.
    const int step = std::clamp((mean - 8 + 5) / 10, 0, 23);
    const uint32_t grey = static_cast<uint32_t>(232 + step);
    return distance(c, palette_colour(grey, colour_depth::xterm_256)) <
                   distance(c, palette_colour(cube, colour_depth::xterm_256))
               ? grey
               : cube;
}

// Searches only the first `count` colours, and a tie keeps the lowest index. White gives 15 among
// 16 colours but 7 among the first 8.
uint32_t nearest_pc(pc::rgb32 c, int count) {
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (distance(c, pc_colours[static_cast<size_t>(i)]) < distance(c, pc_colours[static_cast<size_t>(best)]))
            best = i;
    return static_cast<uint32_t>(best);
}

// A half-block cell of 16 colours with 8 backgrounds: the upper half
// block, the lower one or the full block, whichever is nearest.
cell classic_half_blocks(pc::rgb32 top, pc::rgb32 bottom) {
    const auto err = [&](uint32_t t, uint32_t b) {
        return distance(top, pc_colours[t]) + distance(bottom, pc_colours[b]);
    };
    // Only the foreground can be bright, so each half is matched both ways: the upper block gives
    // the top all 16 colours, the lower block gives them to the bottom.
    const uint32_t top_16 = nearest_pc(top, 16), top_8 = nearest_pc(top, 8);
    const uint32_t bottom_16 = nearest_pc(bottom, 16), bottom_8 = nearest_pc(bottom, 8);
    const uint32_t mean = nearest_pc(rgb((red(top) + red(bottom)) / 2, (green(top) + green(bottom)) / 2,
                                         (blue(top) + blue(bottom)) / 2), 16);
    // The later candidates must be strictly better to replace this one. For two white halves both
    // half blocks leave one half at colour 7, error 21675, while the full block in 15 has error 0
    // and wins.
    cell best{upper_half_block, false, top_16, bottom_8};
    int best_error = err(top_16, bottom_8);
    if (err(top_8, bottom_16) < best_error) {
        best = {lower_half_block, false, bottom_16, top_8};
        best_error = err(top_8, bottom_16);
    }
    if (err(mean, mean) < best_error) best = {full_block, false, mean, 0};
    return best;
}

cell half_blocks(pc::rgb32 top, pc::rgb32 bottom, colour_depth depth) {
    if (depth == colour_depth::pc_16_8) {
        cell c = classic_half_blocks(top, bottom);
        if (c.glyph == full_block && c.foreground < 8) c = {' ', false, c.foreground, c.foreground};
        // Two halves of the same dark colour arrive here as a half block with equal colours, which
        // looks the same as a space: two black halves become a space in 0 on 0.
        if (c.glyph != ' ' && c.foreground == c.background) c = {' ', false, c.background, c.background};
        return c;
    }
    // In the remaining depths a background can take any foreground number, so both halves are
    // quantized alike and can be compared directly.
    const uint32_t t = quantize(top, depth), b = quantize(bottom, depth);
    // One colour: a space in the background, the foreground left as it is.
    if (t == b) return {' ', false, b, b};
    return {upper_half_block, false, t, b};
}

}  // namespace

// Tries the full width first and falls back to the full height. For 80 x 25 cells of unknown size,
// width 80 needs 60 half-cells but only 50 exist, so the height becomes 50, the width 403 / 6 = 67
// and the left margin 6.
picture_place fit_picture(int columns, int rows, int cell_width, int cell_height) {
    // Whatever is asked, within the largest terminal, and reckoned in 64
    // bits: no product of sizes can overflow.
    columns = std::clamp(columns, 1, largest_columns);
    rows = std::clamp(rows, 1, largest_rows);
    // One unknown side discards both, so that a real measure is never paired with a guessed one.
    if (cell_width <= 0 || cell_height <= 0) {
        cell_width = 1;
        cell_height = 2;
    }
    const int64_t cw = std::min(cell_width, largest_cell_pixels), ch = std::min(cell_height, largest_cell_pixels);
    picture_place p;
    // Half-cells are cell_width x cell_height / 2 pixels: 4:3 is
    // width * cell_width : height * cell_height / 2.
    int64_t width = columns;
    // Adding 2 * ch, half the divisor, rounds to the nearest half-cell.
    int64_t height = (width * cw * 3 * 2 + 2 * ch) / (4 * ch);
    if (height > 2 * int64_t{rows}) {
        height = 2 * int64_t{rows};
        width = std::min<int64_t>(columns, (height * ch * 4 + 3 * cw) / (3 * 2 * cw));
    }
    // Rounding can reach 0, as for one column of cells 1 x 256, and reduce_picture divides by
    // these sizes.
    p.width = static_cast<int>(std::max<int64_t>(width, 1));
    p.height = static_cast<int>(std::max<int64_t>(height, 1));
    p.left = (columns - p.width) / 2;
    // Clearing the lowest bit starts the picture on the upper half of a cell. With 25 rows and a
    // height of 43, 7 / 2 is 3 and becomes 2.
    p.top = (2 * rows - p.height) / 2 & ~1;
    return p;
}

// `out` is indexed by the absolute row, so it must hold the whole reduced picture even when only a
// band is asked for; separate bands write separate pixels.
void reduce_picture_rows(std::span<const pc::rgb32> pixels, int width, int height, int first, int last,
                         std::span<pc::rgb32> out) {
    for (int y = first; y < last; ++y) {
        // Each box ends where the next begins. When enlarging, a box could be empty, so it is
        // given at least one row: at height 400, output rows 0 and 1 both read source row 0.
        const int y0 = y * source_height / height, y1 = std::max((y + 1) * source_height / height, y0 + 1);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * source_width / width, x1 = std::max((x + 1) * source_width / width, x0 + 1);
            int r = 0, g = 0, b = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const pc::rgb32 c = pixels[static_cast<size_t>(sy * source_width + sx)];
                    r += red(c);
                    g += green(c);
                    b += blue(c);
                }
            // The box holds at least one pixel, so n is never 0. Adding n / 2 rounds: a sum of 7
            // over 2 pixels gives 4.
            const int n = (y1 - y0) * (x1 - x0);
            out[static_cast<size_t>(y * width + x)] = rgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    }
}

void reduce_picture(std::span<const pc::rgb32> pixels, int width, int height, std::span<pc::rgb32> out) {
    reduce_picture_rows(pixels, width, height, 0, height, out);
}

// Writes every column of the row, margins included, so nothing from an earlier picture remains
// there.
void picture_cells(std::span<const pc::rgb32> reduced, const picture_place& place, int row, colour_depth depth,
                   grid& out) {
    const auto pixel = [&](int column, int half) -> pc::rgb32 {
        const int x = column - place.left, y = half - place.top;
        if (x < 0 || x >= place.width || y < 0 || y >= place.height) return 0;
        return reduced[static_cast<size_t>(y * place.width + x)];
    };
    for (int column = 0; column < out.columns; ++column)
        out.at(column, row) = half_blocks(pixel(column, 2 * row), pixel(column, 2 * row + 1), depth);
}

void text_cells(const pc::machine& pc, colour_depth depth, grid& out) {
    const std::array<pc::rgb32, 256> dac = pc::dac_to_rgb(pc);
    const uint8_t mask = pc.dac().pel_mask();
    std::array<uint32_t, 16> colour{};
    // An attribute's colour number selects a palette entry, which after masking selects the DAC
    // colour. Resolving the 16 once spares each cell the lookups.
    for (size_t c = 0; c < 16; ++c) colour[c] = dac[pc.attribute_palette()[c] & mask];
    const uint32_t black = quantize(0, depth);
    for (int row = 0; row < out.rows; ++row)
        for (int column = 0; column < out.columns; ++column) {
            cell& c = out.at(column, row);
            if (row >= pc::text_rows || column >= pc::text_columns) {
                c = {' ', false, black, black};
                continue;
            }
            const size_t at = static_cast<size_t>(2 * (row * pc::text_columns + column));
            // Each cell is a character byte followed by its attribute. 0x9E means blinking,
            // background 1, foreground 14.
            const uint8_t attribute = pc.text_memory()[at + 1];
            c.glyph = pc.text_memory()[at];
            c.blink = (attribute & 0x80) != 0;
            c.foreground = quantize(colour[attribute & 0x0F], depth);
            // Even background numbers 0 to 7 may lead to a bright DAC colour, so pc_16_8 needs the
            // flag to stay within 8.
            c.background = quantize(colour[attribute >> 4 & 0x07], depth, true);
        }
}

// `background` matters only for pc_16_8; the other depths ignore it.
uint32_t quantize(pc::rgb32 colour, colour_depth depth, bool background) {
    switch (depth) {
    case colour_depth::direct: return colour;
    case colour_depth::xterm_256: return nearest_256(colour);
    case colour_depth::pc_16: return nearest_pc(colour, 16);
    case colour_depth::pc_16_8: return nearest_pc(colour, background ? 8 : 16);
    }
    return colour;
}

pc::rgb32 palette_colour(uint32_t index, colour_depth depth) {
    switch (depth) {
    case colour_depth::direct: return index;
    case colour_depth::xterm_256:
        if (index >= 232) {
            const int v = 8 + 10 * static_cast<int>(index - 232);
            return rgb(v, v, v);
        }
        if (index >= 16) {
            // Undoes the cube's 36, 6, 1 weighting: index 208 leaves 192, which splits into 5, 2,
            // 0 and gives 255, 135, 0.
            const int i = static_cast<int>(index - 16);
            return rgb(cube_levels[static_cast<size_t>(i / 36)], cube_levels[static_cast<size_t>(i / 6 % 6)],
                       cube_levels[static_cast<size_t>(i % 6)]);
        }
        return pc_colours[index & 15];
    case colour_depth::pc_16:
    case colour_depth::pc_16_8: return pc_colours[index & 15];
    }
    return 0;
}

}  // namespace cells
