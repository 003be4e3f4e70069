/*
 * Checks the 8x16 text font dot by dot, straight from its table, with no machine or screen
 * involved. The line-drawing tests gather the dots along a cell's edges into profiles and compare
 * each piece with the four plain lines, so those lines are the yardstick and have a test of their
 * own. The other tests count ink or compare rows, to hold blocks, shades, letters and accents to
 * their shapes.
 */
#include "pc/text_font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// A glyph is 16 bytes, one to a row, with the leftmost dot in bit 7: row 3 of 'A' (65) is byte 16
// * 65 + 3 = 1043.
bool ink(int code, int row, int column) { return (pc::text_font_8x16()[16 * code + row] >> (7 - column)) & 1; }

int ink_count(int code) {
    int n = 0;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 8; ++c) n += ink(code, r, c);
    return n;
}

// ---------------------------------------------------------------------------
// Line drawing: every arm meets the cell edge exactly where the plain
// line of its kind does, so any two pieces whose facing arms match join.

enum side { up, down, left, right };

// The dots at `depth` in from one edge: columns along the top or bottom,
// rows along the left or right.
std::vector<int> edge_profile(int code, side s, int depth) {
    std::vector<int> hits;
    for (int i = 0; i < (s == up || s == down ? 8 : 16); ++i) {
        // Depth counts inwards from the side asked for, so down and right are read back from row
        // 15 and column 7.
        const bool on = s == up     ? ink(code, depth, i)
                        : s == down ? ink(code, 15 - depth, i)
                        : s == left ? ink(code, i, depth)
                                    : ink(code, i, 7 - depth);
        if (on) hits.push_back(i);
    }
    return hits;
}

// Arms of 179 to 218 as up, down, left, right: 0 none, 1 single, 2 double.
constexpr const char* box_arms[] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",   // │┤╡╢╖╕╣║╗╝
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",   // ╜╛┐└┴┬├─┼╞
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",   // ╟╚╔╩╦╠═╬╧╨
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",   // ╤╥╙╘╒╓╫╪┘┌
};

std::vector<int> plain_line_profile(side s, char kind, int depth) {
    // No arm means an empty profile, so the piece must leave that edge wholly clear: 180, "1110",
    // may have no ink in its right column.
    if (kind == '0') return {};
    const bool vertical = s == up || s == down;
    const int plain = vertical ? (kind == '1' ? 179 : 186) : (kind == '1' ? 196 : 205);
    return edge_profile(plain, s, depth);
}

TEST(text_font_lines, plain_lines_are_distinct_strokes_across_the_cell) {
    // Were these profiles empty, a font with blank line pieces would pass the arm comparison
    // below.
    EXPECT_FALSE(plain_line_profile(up, '1', 0).empty());
    EXPECT_FALSE(plain_line_profile(left, '1', 0).empty());
    EXPECT_NE(plain_line_profile(up, '1', 0), plain_line_profile(up, '2', 0));
    EXPECT_NE(plain_line_profile(left, '1', 0), plain_line_profile(left, '2', 0));
    // A double line is two strokes with one blank between them.
    for (side s : {up, left}) {
        const auto twin = plain_line_profile(s, '2', 0);
        int runs = 0, gaps = 0;
        for (std::size_t i = 0; i < twin.size(); ++i) {
            // Dots {2, 4} give two runs and one gap; {2, 5} give two runs but no gap, as the
            // second stroke must begin two dots after the first ends.
            if (i == 0 || twin[i] != twin[i - 1] + 1) ++runs;
            if (i > 0 && twin[i] == twin[i - 1] + 2) ++gaps;
        }
        EXPECT_EQ(runs, 2) << "side " << s;
        EXPECT_EQ(gaps, 1) << "side " << s;
    }
}

TEST(text_font_lines, every_arm_meets_the_edge_where_its_neighbour_does) {
    for (int code = 179; code <= 218; ++code) {
        // The digits stand in the order of `side`, so arms[s] is the arm on side s: 181, "1120",
        // has its left edge compared with that of 205.
        const std::string arms = box_arms[code - 179];
        for (side s : {up, down, left, right})
            EXPECT_EQ(edge_profile(code, s, 0), plain_line_profile(s, arms[s], 0)) << "code " << code << " side " << s;
    }
}

TEST(text_font_lines, blocks_cover_their_part_of_the_cell) {
    struct block {
        int code, first_row, last_row, first_column, last_column;
    };
    const block blocks[] = {
        {219, 0, 15, 0, 7}, {220, 8, 15, 0, 7}, {221, 0, 15, 0, 3}, {222, 0, 15, 4, 7}, {223, 0, 7, 0, 7},
    };
    for (const auto& b : blocks)
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c) {
                const bool inside = r >= b.first_row && r <= b.last_row && c >= b.first_column && c <= b.last_column;
                EXPECT_EQ(ink(b.code, r, c), inside) << "code " << b.code << " row " << r << " column " << c;
            }
}

TEST(text_font_lines, shades_grow_darker_by_quarters) {
    // The cell has 8 x 16 = 128 dots, so these are a quarter, a half and three quarters of it.
    EXPECT_EQ(ink_count(176), 32);
    EXPECT_EQ(ink_count(177), 64);
    EXPECT_EQ(ink_count(178), 96);
}

// ---------------------------------------------------------------------------

TEST(text_font_glyphs, every_printable_ascii_glyph_has_ink_and_space_has_none) {
    EXPECT_EQ(ink_count(' '), 0);
    for (int code = 33; code <= 126; ++code) EXPECT_GT(ink_count(code), 3) << "code " << code;
}

TEST(text_font_glyphs, letters_leave_the_last_column_clear) {
    for (char first : {'A', 'a'})
        for (int code = first; code < first + 26; ++code)
            for (int r = 0; r < 16; ++r) EXPECT_FALSE(ink(code, r, 7)) << "code " << code << " row " << r;
}

TEST(text_font_glyphs, all_code_points_differ_but_the_three_blanks) {
    std::set<std::array<uint8_t, 16>> seen;
    for (int code = 0; code < 256; ++code) {
        if (code == 0 || code == 32 || code == 255) {
            EXPECT_EQ(ink_count(code), 0) << "code " << code;
            // The blanks are alike, so they must stay out of the set, where the second would count
            // as a repeat.
            continue;
        }
        std::array<uint8_t, 16> glyph{};
        for (int r = 0; r < 16; ++r) glyph[r] = pc::text_font_8x16()[16 * code + r];
        EXPECT_GT(ink_count(code), 0) << "code " << code;
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats an earlier glyph";
    }
}

TEST(text_font_glyphs, accented_letters_keep_their_base_letter) {
    struct accented {
        int code;
        char base;
        int first_row, last_row;   // the base letter's rows kept unchanged
    };
    // Rows outside the range are not compared, as the mark sits there: 130 keeps rows 5 to 15 of
    // 'e', 135 rows 0 to 11 of 'c'.
    const accented letters[] = {
        {130, 'e', 5, 15}, {129, 'u', 5, 15}, {148, 'o', 5, 15}, {164, 'n', 5, 15}, {161, 'i', 5, 15},
        {135, 'c', 0, 11}, {142, 'A', 2, 15}, {144, 'E', 2, 15}, {154, 'U', 2, 15}, {128, 'C', 0, 11},
    };
    for (const auto& a : letters)
        for (int r = a.first_row; r <= a.last_row; ++r)
            EXPECT_EQ(pc::text_font_8x16()[16 * a.code + r], pc::text_font_8x16()[16 * a.base + r])
                << "code " << a.code << " row " << r;
}

}  // namespace
