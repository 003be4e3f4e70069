// Writes pictures of the text-mode font for looking at it: the whole code
// page as a 32 x 8 sheet, and a few lines of text as the text mode shows
// them, in 9-dot cells whose ninth dot repeats the eighth for 192 to 223.
//
//   text_font_sheet SHEET.png [TEXT.png]
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "advert/closing_screen.h"
#include "base/png_file.h"
#include "pc/text_font.h"

namespace {

struct picture {
    int width, height;
    std::vector<uint32_t> pixels;
    picture(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
};

bool write(const char* path, const picture& p, std::string& error) {
    return png_file::write_rgb(path, p.width, p.height, p.pixels.data(), error);
}

bool dot(uint8_t code, int row, int column) {
    const auto& font = pc::text_font_8x16();
    if (column == 8) {
        if (code < 192 || code > 223) return false;
        column = 7;
    }
    return (font[16 * code + row] >> (7 - column)) & 1;
}

constexpr int scale = 3;

void draw_cell(picture& p, int cell_x, int cell_y, uint8_t code, uint32_t ink, uint32_t paper) {
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 9; ++column) {
            const uint32_t colour = dot(code, row, column) ? ink : paper;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const int x = (cell_x * 9 + column) * scale + dx;
                    const int y = (cell_y * 16 + row) * scale + dy;
                    p.pixels[static_cast<std::size_t>(y) * p.width + x] = colour;
                }
        }
}

// Cells on a faint checkerboard so each cell's extent shows.
picture sheet() {
    picture p(32 * 9 * scale, 8 * 16 * scale, 0);
    for (int code = 0; code < 256; ++code) {
        const int x = code % 32, y = code / 32;
        draw_cell(p, x, y, static_cast<uint8_t>(code), 0xD8D8D8, (x + y) % 2 ? 0x1C1C34 : 0x000000);
    }
    return p;
}

// A line of the closing notice as the screen shows it, without the line
// breaks the advert writes after it.
std::string notice_line(const char* text) {
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// The DOS prompt, the advert's closing notice, the frames and shades of
// the line-drawing set, and running text with accented letters.
const std::string lines[] = {
    "C:\\>VORLAN",
    "",
    notice_line(closing_line_1),
    notice_line(closing_line_2),
    "",
    notice_line(closing_line_3),
    "",
    "C:\\>",
    "\xC9\xCD\xCD\xCB\xCD\xCD\xBB \xDA\xC4\xC4\xC2\xC4\xC4\xBF \xD5\xCD\xCD\xD1\xCD\xCD\xB8 \xD6\xC4\xC4\xD2\xC4\xC4\xB7",
    "\xBA  \xBA  \xBA \xB3  \xB3  \xB3 \xB3  \xB3  \xB3 \xBA  \xBA  \xBA",
    "\xCC\xCD\xCD\xCE\xCD\xCD\xB9 \xC3\xC4\xC4\xC5\xC4\xC4\xB4 \xC6\xCD\xCD\xD8\xCD\xCD\xB5 \xC7\xC4\xC4\xD7\xC4\xC4\xB6",
    "\xBA  \xBA  \xBA \xB3  \xB3  \xB3 \xB3  \xB3  \xB3 \xBA  \xBA  \xBA",
    "\xC8\xCD\xCD\xCA\xCD\xCD\xBC \xC0\xC4\xC4\xC1\xC4\xC4\xD9 \xD4\xCD\xCD\xCF\xCD\xCD\xBE \xD3\xC4\xC4\xD0\xC4\xC4\xBD",
    "\xB0\xB0\xB0\xB1\xB1\xB1\xB2\xB2\xB2\xDB\xDB\xDB\xDC\xDC\xDF\xDF\xDD\xDE",
    "The quick brown fox jumps over the lazy dog. 0123456789",
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG! (#$%&*+-/)",
    "Caf\x82 na\x8Bve \x8C \x84\x94\x81 \x8E\x99\x9A \x87\x80 \xA4\xA5 \xE0\xE1\xE3\xE4\xE5\xE6\xEA \xF1\xF2\xF3\xF6\xF7\xFB\xFD",
};

picture text_lines() {
    constexpr int columns = 60;
    constexpr int rows = sizeof lines / sizeof lines[0];
    picture p(columns * 9 * scale, rows * 16 * scale, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const uint8_t code = c < static_cast<int>(lines[r].size()) ? static_cast<uint8_t>(lines[r][c]) : ' ';
            draw_cell(p, c, r, code, 0xAAAAAA, 0x000000);
        }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: text_font_sheet SHEET.png [TEXT.png]\n");
        return 2;
    }
    std::string error;
    if (!write(argv[1], sheet(), error) || (argc > 2 && !write(argv[2], text_lines(), error))) {
        std::fprintf(stderr, "text_font_sheet: cannot write %s\n", error.c_str());
        return 1;
    }
    return 0;
}
