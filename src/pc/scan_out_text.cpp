// Text-mode scan-out: what the VGA's attribute controller and DAC make of
// text memory in mode 03h.
//
// Each of the 80 x 25 cells is 9 dots wide and 16 lines high. A cell's
// character byte selects a glyph of the 8 x 16 font, whose row for the
// line being drawn gives dots 1 to 8; dot 9 is blank, except for the
// line-drawing characters C0h-DFh, which repeat their dot 8 there so
// their lines and blocks run on into the next cell. A set dot shows the
// attribute's foreground (bits 0-3), a clear one its background (bits
// 4-6). Mode 03h has blinking enabled: bit 7 makes the character blink,
// its dots showing the foreground for 16 frames, then the background for
// 16. The 4-bit colour goes through the attribute palette registers to a
// DAC index, which the PEL mask ANDs before the DAC gives the colour, so
// palette writes and fades apply to text as they do to graphics.
//
// The hardware cursor is the BIOS's default for mode 03h: an underline on
// the cell's lines 13 and 14 (counted from 0; the bottom line stays
// clear), across all 9 dots, in the cell's foreground colour. It blinks
// with a full cycle every 16 frames, shown for the first 8.
#include "pc/machine.h"
#include "pc/scan_out.h"
#include "pc/text_font.h"

namespace pc {

namespace {

constexpr int cell_width = 9;
constexpr int cell_height = 16;
constexpr int cursor_first_line = 13;
constexpr int cursor_last_line = 14;

struct cell_colours {
    std::array<rgb32, 256> foreground;
    std::array<rgb32, 256> background;
};

// Per attribute byte, the two colours its cell shows in this frame.
cell_colours colours_for_frame(const machine& pc, bool blink_shows_foreground) {
    const std::array<rgb32, 256> dac = dac_to_rgb(pc);
    const uint8_t mask = pc.dac().pel_mask();
    rgb32 text_colour[16];
    for (int c = 0; c < 16; ++c) text_colour[c] = dac[pc.attribute_palette()[c] & mask];
    cell_colours colours;
    for (int a = 0; a < 256; ++a) {
        const rgb32 background = text_colour[(a >> 4) & 0x07];
        const bool hidden = (a & 0x80) && !blink_shows_foreground;
        colours.foreground[a] = hidden ? background : text_colour[a & 0x0F];
        colours.background[a] = background;
    }
    return colours;
}

// Dots 1-9 of a glyph row, bit 8 the leftmost.
uint32_t dots(uint8_t character, uint8_t glyph_row) {
    const bool line_graphics = (character & 0xE0) == 0xC0;
    return static_cast<uint32_t>(glyph_row) << 1 | (line_graphics ? glyph_row & 1 : 0);
}

void draw_line(const uint8_t* cells, const uint8_t* font, int line, const cell_colours& colours, rgb32* out) {
    for (int column = 0; column < text_columns; ++column) {
        const uint8_t character = cells[2 * column];
        const uint8_t attribute = cells[2 * column + 1];
        const rgb32 foreground = colours.foreground[attribute];
        const rgb32 background = colours.background[attribute];
        const uint32_t row_dots = dots(character, font[16 * character + line]);
        for (int dot = 0; dot < cell_width; ++dot)
            out[dot] = (row_dots >> (cell_width - 1 - dot)) & 1 ? foreground : background;
        out += cell_width;
    }
}

void draw_cursor(const machine& pc, std::span<rgb32> pixels) {
    const int row = pc.cursor_row();
    const int column = pc.cursor_column();
    if (row < 0 || row >= text_rows || column < 0 || column >= text_columns) return;
    const uint8_t attribute = pc.text_memory()[2 * (row * text_columns + column) + 1];
    const uint8_t mask = pc.dac().pel_mask();
    const auto& entry = pc.dac().entries()[pc.attribute_palette()[attribute & 0x0F] & mask];
    const rgb32 colour = static_cast<rgb32>(expand_6_to_8(entry.red)) << 16 |
                         static_cast<rgb32>(expand_6_to_8(entry.green)) << 8 | expand_6_to_8(entry.blue);
    for (int line = cursor_first_line; line <= cursor_last_line; ++line) {
        rgb32* out = pixels.data() + (row * cell_height + line) * text_width + column * cell_width;
        for (int dot = 0; dot < cell_width; ++dot) out[dot] = colour;
    }
}

}  // namespace

void scan_out_text(const machine& pc, uint64_t frame, std::span<rgb32> pixels) {
    const cell_colours colours = colours_for_frame(pc, frame % 32 < 16);
    const uint8_t* font = text_font_8x16().data();
    const uint8_t* text = pc.text_memory().data();
    for (int row = 0; row < text_rows; ++row)
        for (int line = 0; line < cell_height; ++line)
            draw_line(text + 2 * row * text_columns, font, line, colours,
                      pixels.data() + (row * cell_height + line) * text_width);
    if (frame % 16 < 8) draw_cursor(pc, pixels);
}

}  // namespace pc
