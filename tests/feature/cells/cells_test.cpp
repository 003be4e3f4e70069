// The picture fitted and reduced to cells, and cells sent as bytes that a
// terminal turns back into the same screen.
#include "feature/cells/cells.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "feature/cells/cell_encoder.h"
#include "base/cp437.h"
#include "screen_model.h"

namespace {

using cells::colour_depth;

struct fit_case {
    int columns, rows, cell_width, cell_height;
    cells::picture_place expected;
};

TEST(fit_picture, is_the_largest_centred_4_by_3_that_fits) {
    const fit_case cases[] = {
        {80, 24, 0, 0, {8, 0, 64, 48}},        // 1:2 cells: 64 x 48 half-cells is 4:3
        {80, 25, 0, 0, {6, 0, 67, 50}},
        {64, 40, 0, 0, {0, 16, 64, 48}},       // a tall terminal: centred, from an even half-cell
        {200, 50, 8, 16, {33, 0, 133, 100}},
        {100, 30, 10, 20, {10, 0, 80, 60}},
        {100, 30, 10, 30, {0, 4, 100, 50}},    // tall cells: the half-cells are not square
    };
    for (const auto& c : cases) {
        const auto p = cells::fit_picture(c.columns, c.rows, c.cell_width, c.cell_height);
        EXPECT_EQ(p.left, c.expected.left) << c.columns << "x" << c.rows;
        EXPECT_EQ(p.top, c.expected.top) << c.columns << "x" << c.rows;
        EXPECT_EQ(p.width, c.expected.width) << c.columns << "x" << c.rows;
        EXPECT_EQ(p.height, c.expected.height) << c.columns << "x" << c.rows;
        // 4:3 on the screen, to within a half-cell.
        const int cw = c.cell_width ? c.cell_width : 1, ch = c.cell_height ? c.cell_height : 2;
        EXPECT_NEAR(3.0 * p.width * cw, 4.0 * p.height * ch / 2, 4.0 * std::max(cw, ch));
    }
}

TEST(fit_picture, stays_within_the_largest_terminal_whatever_is_asked) {
    const struct {
        int columns, rows, cell_width, cell_height;
    } cases[] = {
        {65535, 65535, 0, 0}, {65535, 65535, 65535, 65535}, {65535, 1, 1, 65535}, {1, 65535, 65535, 1},
        {2147483647, 2147483647, 2147483647, 2147483647}, {0, 0, 0, 0}, {-5, -5, -1, -1},
    };
    for (const auto& c : cases) {
        const auto p = cells::fit_picture(c.columns, c.rows, c.cell_width, c.cell_height);
        EXPECT_GE(p.width, 1);
        EXPECT_GE(p.height, 1);
        EXPECT_LE(p.width, cells::largest_columns);
        EXPECT_LE(p.height, 2 * cells::largest_rows);
        EXPECT_GE(p.left, 0);
        EXPECT_GE(p.top, 0);
        EXPECT_LE(p.left + p.width, cells::largest_columns);
        EXPECT_LE(p.top + p.height, 2 * cells::largest_rows);
    }
}

TEST(reduce_picture, is_the_mean_of_each_box) {
    std::vector<pc::rgb32> picture(64000);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) picture[static_cast<size_t>(y * 320 + x)] = (x < 160 ? 0xFF0000 : 0x0000FF) | (y % 2 ? 0x00FE00 : 0);
    std::vector<pc::rgb32> out(4 * 2);
    cells::reduce_picture(picture, 4, 2, out);
    EXPECT_EQ(out[0], 0xFF7F00u);   // red, and green on every other row: 254 / 2
    EXPECT_EQ(out[3], 0x007FFFu);
    // Boxes that do not divide evenly: 320 / 3 columns.
    std::vector<pc::rgb32> three(3);
    cells::reduce_picture(picture, 3, 1, three);
    EXPECT_EQ(three[1] >> 16, (54u * 255 + 53) / 107);   // columns 106..212: 54 red of 107
}

TEST(quantize, keeps_the_colours_each_depth_has) {
    EXPECT_EQ(cells::quantize(0x123456, colour_depth::direct), 0x123456u);
    EXPECT_EQ(cells::quantize(0xFF0000, colour_depth::xterm_256), 196u);
    EXPECT_EQ(cells::quantize(0x808080, colour_depth::xterm_256), 244u);
    EXPECT_EQ(cells::quantize(0xAA5500, colour_depth::pc_16), 6u);   // brown
    EXPECT_EQ(cells::quantize(0xFFFF55, colour_depth::pc_16_8), 14u);
    EXPECT_EQ(cells::quantize(0xFFFF55, colour_depth::pc_16_8, true), 7u);   // eight backgrounds: light grey
    for (uint32_t i = 16; i < 256; ++i)
        EXPECT_EQ(cells::quantize(cells::palette_colour(i, colour_depth::xterm_256), colour_depth::xterm_256), i);
}

cells::grid random_grid(int columns, int rows, colour_depth depth, std::mt19937& random) {
    cells::grid g;
    g.resize(columns, rows);
    const uint8_t glyphs[] = {' ', 'A', cells::upper_half_block, 179, 219, 'z', 0x01};
    for (auto& c : g.cells) {
        const pc::rgb32 f = random() & 0xFFFFFF, b = random() & 0xFFFFFF;
        c.glyph = glyphs[random() % sizeof glyphs];
        c.blink = random() % 7 == 0;
        c.foreground = cells::quantize(f, depth);
        c.background = cells::quantize(b, depth, true);
    }
    return g;
}

// What the terminal shows where the encoder's grid says `c`: a block cell
// (a space, the upper, lower or full block) by its two halves, however the
// encoder chose to draw them, a character in its background's colour as
// that colour; any other by its character and colours.
void expect_shows(const test_support::screen_model& screen, int column, int row, const cells::cell& c,
                  colour_depth depth, bool utf8) {
    const test_support::model_cell& m = screen.at(column, row);
    const bool block = !c.blink && (c.glyph == ' ' || c.glyph == 0 || c.glyph == cells::upper_half_block ||
                                    c.glyph == cells::lower_half_block || c.glyph == cells::full_block);
    if (!c.blink && c.foreground == c.background) {
        // A character in its background's colour shows nothing but that.
        EXPECT_EQ(screen.upper(column, row), cells::palette_colour(c.background, depth));
        EXPECT_EQ(screen.lower(column, row), cells::palette_colour(c.background, depth));
        return;
    }
    if (block) {
        const uint32_t upper = c.glyph == cells::upper_half_block || c.glyph == cells::full_block ? c.foreground : c.background;
        const uint32_t lower = c.glyph == cells::lower_half_block || c.glyph == cells::full_block ? c.foreground : c.background;
        EXPECT_EQ(screen.upper(column, row), cells::palette_colour(upper, depth));
        EXPECT_EQ(screen.lower(column, row), cells::palette_colour(lower, depth));
        EXPECT_FALSE(m.blink);
        return;
    }
    char32_t glyph = c.glyph ? base::cp437_to_unicode(c.glyph) : U' ';
    if (!utf8 && c.glyph < 0x20) glyph = c.glyph ? U'?' : U' ';
    EXPECT_EQ(m.glyph, glyph);
    EXPECT_EQ(m.background, cells::palette_colour(c.background, depth));
    if (c.glyph != ' ' || c.blink) {
        EXPECT_EQ(m.foreground, cells::palette_colour(c.foreground, depth));
    }
    EXPECT_EQ(m.blink, c.blink);
}

TEST(cell_encoder, a_terminal_shows_the_grid_after_each_update) {
    std::mt19937 random(24);
    for (const auto depth : {colour_depth::direct, colour_depth::xterm_256, colour_depth::pc_16, colour_depth::pc_16_8}) {
        const bool utf8 = depth != colour_depth::pc_16_8;
        cells::cell_encoder encoder({depth, utf8, utf8});
        test_support::screen_model screen(30, 8, utf8);
        cells::grid g = random_grid(30, 8, depth, random);
        std::string bytes;
        encoder.update(g, false, 0, 0, bytes);
        screen.feed(bytes);
        for (int round = 0; round < 5; ++round) {
            // A few cells change: only they are sent.
            cells::grid next = g;
            const cells::grid other = random_grid(30, 8, depth, random);
            for (int i = 0; i < 4; ++i) {
                const size_t at = random() % next.cells.size();
                next.cells[at] = other.cells[at];
            }
            int changed = 0;
            for (size_t i = 0; i < g.cells.size(); ++i) changed += next.cells[i] != g.cells[i];
            bytes.clear();
            EXPECT_EQ(encoder.update(next, round % 2 == 1, 3, 7, bytes), changed);
            screen.feed(bytes);
            g = next;
        }
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 30; ++column) expect_shows(screen, column, row, g.at(column, row), depth, utf8);
        EXPECT_EQ(screen.unknown, 0);
        EXPECT_FALSE(screen.cursor_visible());
        bytes.clear();
        encoder.update(g, false, 0, 0, bytes);
        EXPECT_EQ(bytes, "") << "an update that changes nothing sends nothing";
    }
}

// A file for any terminal (the kit's BBS screens): after the clear, whole
// rows one after another, carried by the terminal's own autowrap, no move
// of the cursor and no word of its visibility; the terminal shows the grid.
TEST(cell_encoder, a_file_that_wraps_holds_rows_without_moves) {
    std::mt19937 random(31);
    cells::cell_encoder encoder({.depth = colour_depth::pc_16_8, .utf8 = false, .synchronized = false, .wraps = true});
    const cells::grid g = random_grid(80, 8, colour_depth::pc_16_8, random);
    std::string bytes;
    EXPECT_EQ(encoder.update(g, true, 2, 3, bytes), 80 * 8);
    ASSERT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u) << "the screen cleared first";
    for (size_t at = bytes.find('\x1b', 1); at != std::string::npos; at = bytes.find('\x1b', at + 1)) {
        const size_t end = bytes.find_first_of("ABCDHJKfhlm", at + 2);
        ASSERT_NE(end, std::string::npos);
        if (at < 10) continue;   // the clear
        EXPECT_EQ(bytes[end], 'm') << "a sequence other than SGR: " << bytes.substr(at + 1, end - at);
    }
    test_support::screen_model screen(80, 8, false);
    screen.feed(bytes);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 80; ++column)
            expect_shows(screen, column, row, g.at(column, row), colour_depth::pc_16_8, false);
    EXPECT_EQ(screen.unknown, 0);
    EXPECT_TRUE(screen.cursor_visible()) << "the cursor left as the terminal keeps it";
}

TEST(cell_encoder, places_the_cursor_and_shows_it) {
    cells::cell_encoder encoder({colour_depth::pc_16_8, false, false});
    cells::grid g;
    g.resize(80, 25);
    std::string bytes;
    encoder.update(g, true, 4, 31, bytes);
    test_support::screen_model screen(80, 25, false);
    screen.feed(bytes);
    EXPECT_TRUE(screen.cursor_visible());
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 31);
}

}  // namespace
