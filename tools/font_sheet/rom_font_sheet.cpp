// Draws the ROM font for people to look at: rom-font-8x8.png, all 128
// glyphs 16 across and 8 down at 4x on a grid; banner-text.png, the
// banner's text set solid at 4x the way the band shows it, glyph after
// glyph with no added spacing; pangrams.png, every glyph in running text.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "effects/banner.h"
#include "feature/headless/screen_png.h"
#include "pc/rom_font.h"
#include "pc/scan_out.h"

namespace {

constexpr int scale = 4;
constexpr pc::rgb32 ink = 0xFCFC54;
constexpr pc::rgb32 paper = 0x202020;
constexpr pc::rgb32 grid = 0x404080;

bool glyph_pixel(uint8_t code, int x, int y) {
    return (pc::rom_font_8x8_table()[8u * code + static_cast<unsigned>(y)] >> (7 - x)) & 1;
}

void fill(pc::screen_image& image, pc::rgb32 colour) {
    for (int i = 0; i < image.width * image.height; ++i) image.pixels[static_cast<size_t>(i)] = colour;
}

// Glyph `code` at 4x with its top left corner at (left, top).
void draw_glyph(pc::screen_image& image, uint8_t code, int left, int top) {
    for (int y = 0; y < 8 * scale; ++y)
        for (int x = 0; x < 8 * scale; ++x)
            image.pixels[static_cast<size_t>((top + y) * image.width + left + x)] =
                glyph_pixel(code, x / scale, y / scale) ? ink : paper;
}

// Each glyph in a cell one pixel wider and taller, the extra pixel in the
// grid colour, so each glyph's 8 x 8 box shows.
void draw_sheet(pc::screen_image& image) {
    constexpr int cell = 8 * scale + 1;
    image.width = 16 * cell + 1;
    image.height = 8 * cell + 1;
    fill(image, grid);
    for (int code = 0; code < 128; ++code)
        draw_glyph(image, static_cast<uint8_t>(code), 1 + code % 16 * cell, 1 + code / 16 * cell);
}

// Lines of 22 glyphs, as much as 720 pixels hold at 4x.
void draw_text(pc::screen_image& image, std::string_view text) {
    constexpr int per_line = pc::text_width / (8 * scale);
    const int lines = static_cast<int>((text.size() + per_line - 1) / per_line);
    image.width = per_line * 8 * scale;
    image.height = lines * 8 * scale;
    fill(image, paper);
    for (size_t i = 0; i < text.size(); ++i)
        draw_glyph(image, static_cast<uint8_t>(text[i]), static_cast<int>(i % per_line) * 8 * scale,
                   static_cast<int>(i / per_line) * 8 * scale);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rom_font_sheet OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    constexpr std::string_view pangrams =
        "The quick brown fox jumps over the lazy dog. 0123456789 THE QUICK BROWN FOX JUMPS OVER THE "
        "LAZY DOG!? {}()<>#$%&*+-=@^_`~|\\\"';:,./ "
        "\x01\x02\x03\x04\x05\x06\x0b\x0c\x0d\x0e\x0f\x18\x19\x1a\x1b\x1d\x7f";
    auto image = std::make_unique<pc::screen_image>();
    std::string error;
    draw_sheet(*image);
    bool written = headless::write_png(dir + "/rom-font-8x8.png", *image, error);
    draw_text(*image, scroll_text);
    written = written && headless::write_png(dir + "/banner-text.png", *image, error);
    draw_text(*image, pangrams);
    written = written && headless::write_png(dir + "/pangrams.png", *image, error);
    if (!written) std::fprintf(stderr, "rom_font_sheet: cannot write %s\n", error.c_str());
    return written ? 0 : 1;
}
