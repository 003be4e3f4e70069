// The ROM font as the banner uses it: glyphs set side by side with no
// spacing of their own, so the font's blank columns are the letter
// spacing, and glyph 29 is the separator between the banner's items.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "pc/rom_font.h"

namespace {

using glyph = std::array<uint8_t, 8>;

glyph glyph_of(int code) {
    glyph g{};
    for (size_t row = 0; row < 8; ++row) g[row] = pc::rom_font_8x8_table()[8 * static_cast<size_t>(code) + row];
    return g;
}

bool is_blank(const glyph& g) {
    for (uint8_t row : g)
        if (row != 0) return false;
    return true;
}

uint8_t mirrored(uint8_t row) {
    uint8_t m = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (row & (1 << bit)) m = static_cast<uint8_t>(m | (0x80 >> bit));
    return m;
}

bool is_letter_or_digit(int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string name_of(int code) { return std::to_string(code) + " '" + static_cast<char>(code) + "'"; }

TEST(rom_font, space_and_nul_are_blank_and_every_printable_glyph_has_ink) {
    EXPECT_TRUE(is_blank(glyph_of(0)));
    EXPECT_TRUE(is_blank(glyph_of(' ')));
    for (int c = 33; c <= 126; ++c) EXPECT_FALSE(is_blank(glyph_of(c))) << name_of(c);
}

// Set solid, letters and digits would run together if any of them inked
// its rightmost column.
TEST(rom_font, letters_and_digits_keep_their_rightmost_column_clear) {
    for (int c = 0; c < 128; ++c) {
        if (!is_letter_or_digit(c)) continue;
        for (uint8_t row : glyph_of(c)) EXPECT_EQ(row & 1, 0) << name_of(c);
    }
}

// Row 7 is below the baseline: only the descenders reach it, so the
// banner's text keeps one baseline.
TEST(rom_font, only_descenders_reach_the_bottom_row) {
    const std::string descenders = "gjpqy";
    for (int c = 0; c < 128; ++c) {
        if (!is_letter_or_digit(c)) continue;
        const bool descends = descenders.find(static_cast<char>(c)) != std::string::npos;
        EXPECT_EQ(glyph_of(c)[7] != 0, descends) << name_of(c);
    }
}

TEST(rom_font, glyphs_other_than_the_blanks_are_all_different) {
    for (int a = 1; a < 128; ++a)
        for (int b = a + 1; b < 128; ++b) {
            if (a == ' ' || b == ' ') continue;
            EXPECT_NE(glyph_of(a), glyph_of(b)) << a << " and " << b;
        }
}

// The banner's separator: a left-right arrow, the same both ways. Its
// shaft rows run across the cell; off the shaft the middle columns stay
// clear, so the ink there is the two heads at the ends.
TEST(rom_font, glyph29_is_a_symmetric_left_right_arrow) {
    const glyph arrow = glyph_of(29);
    int shaft_rows = 0;
    int head_rows = 0;
    for (int row = 0; row < 8; ++row) {
        const uint8_t bits = arrow[static_cast<size_t>(row)];
        EXPECT_EQ(bits, mirrored(bits)) << "row " << row;
        if ((bits & 0x7E) == 0x7E) {
            ++shaft_rows;
        } else if (bits != 0) {
            ++head_rows;
            EXPECT_EQ(bits & 0x18, 0) << "ink mid-cell off the shaft, row " << row;
        }
    }
    EXPECT_GE(shaft_rows, 1);
    EXPECT_LE(shaft_rows, 2);
    EXPECT_GE(head_rows, 2);
}

}  // namespace
