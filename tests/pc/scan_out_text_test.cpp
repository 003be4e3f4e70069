// Text-mode scan-out: the pixels a cell shows come from its glyph, its
// attribute, the attribute palette registers, the PEL mask and the DAC.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../notice.h"
#include "pc/machine.h"
#include "pc/scan_out.h"
#include "pc/text_font.h"

namespace {

using pc::rgb32;

// A frame on which the cursor is off and blinking text shows.
constexpr uint64_t quiet_frame = 8;

struct screen {
    // Held by pointer, so returning a screen moves the pointer and not 720 x 400 pixels; a screen
    // can be moved but not copied.
    std::unique_ptr<pc::screen_image> image = std::make_unique<pc::screen_image>();
    rgb32 at(int x, int y) const { return image->pixels[y * pc::text_width + x]; }
    // Dot x (0-8), line y (0-15) of cell (row, column), counted from 0.
    rgb32 dot(int row, int column, int x, int y) const { return at(column * 9 + x, row * 16 + y); }
};

// The frame number sets the blink phases, so one machine can give different pictures. The size is
// checked here because the tests' loops count on 720 x 400.
screen render(const pc::machine& m, uint64_t frame) {
    screen s;
    pc::scan_out(m, frame, *s.image);
    EXPECT_EQ(s.image->width, 720);
    EXPECT_EQ(s.image->height, 400);
    return s;
}

// Writes video memory directly, so the cursor stays put and codes that a teletype would obey can
// be shown as glyphs. Row and column count from 0: cell (2, 1) is byte 2 * (2 * 80 + 1) = 322, its
// attribute byte 323.
void place(pc::machine& m, int row, int column, uint8_t character, uint8_t attribute) {
    m.text_memory()[2 * (row * 80 + column)] = character;
    m.text_memory()[2 * (row * 80 + column) + 1] = attribute;
}

rgb32 dac_rgb(const pc::machine& m, int entry) { return pc::dac_to_rgb(m)[entry]; }
// A text colour is first looked up in the attribute palette, and the register's value is the DAC
// entry: colour 6 gives entry 20.
rgb32 text_rgb(const pc::machine& m, int colour) { return dac_rgb(m, m.attribute_palette()[colour]); }

// `x` must be 0 to 7, as the font holds no ninth dot; the tests work that one out themselves.
bool glyph_bit(uint8_t character, int line, int x) {
    return (pc::text_font_8x16()[16 * character + line] >> (7 - x)) & 1;
}

// The entry number must go to port 3C8h first; the three writes to 3C9h are then taken as red,
// green and blue, each a level from 0 to 63.
void set_dac(pc::machine& m, uint8_t entry, uint8_t r, uint8_t g, uint8_t b) {
    m.port_out(0x3C8, entry);
    m.port_out(0x3C9, r);
    m.port_out(0x3C9, g);
    m.port_out(0x3C9, b);
}

// A new machine already shows the DOS prompt; the mode set clears it to spaces in 07h and puts the
// cursor at the top left.
pc::machine blank_text_screen() {
    pc::machine m;
    m.set_video_mode(0x03);
    return m;
}

TEST(scan_out_text, a_cell_shows_its_glyph_in_its_attributes_colours) {
    pc::machine m = blank_text_screen();
    // Bit 7 is clear in these attributes, so none blinks and the high digit is the paper: 1Eh is
    // colour 14 on colour 1. In 66h ink and paper are the same, so the whole cell is one colour.
    // The codes all lie below 192, which keeps the ninth dot paper.
    const struct {
        int column;
        uint8_t character, attribute;
    } cells[] = {{0, 'A', 0x07}, {1, 'g', 0x1E}, {2, '#', 0x4F}, {3, 1, 0x70}, {4, '@', 0x2C}, {5, 'W', 0x66}};
    for (const auto& c : cells) place(m, 2, c.column, c.character, c.attribute);
    const screen s = render(m, quiet_frame);
    for (const auto& c : cells) {
        const rgb32 ink = text_rgb(m, c.attribute & 0x0F);
        const rgb32 paper = text_rgb(m, c.attribute >> 4);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(s.dot(2, c.column, x, y), glyph_bit(c.character, y, x) ? ink : paper)
                    << "character " << int(c.character) << " dot " << x << " line " << y;
            ASSERT_EQ(s.dot(2, c.column, 8, y), paper) << "ninth dot of " << int(c.character);
        }
    }
    // The checks above take their colours from dac_to_rgb; this literal pins that conversion too,
    // as levels 42, 21 and 0 become AAh, 55h and 00h.
    EXPECT_EQ(text_rgb(m, 6), 0xAA5500u);   // brown, from DAC entry 20
}

// Text colours reach the DAC through the attribute palette registers:
// grey (7) is DAC entry 7, brown (6) is entry 20, not 6.
struct dac_change {
    // The DAC entry to rewrite, and which of the two cells must change with it.
    uint8_t entry;
    bool grey_changes, brown_changes;
};

class scan_out_text_dac : public testing::TestWithParam<dac_change> {};

TEST_P(scan_out_text_dac, changes_the_text_colours_that_use_the_entry) {
    pc::machine m = blank_text_screen();
    // Full blocks, so the one dot sampled in each cell is sure to show the foreground.
    place(m, 0, 0, 219, 0x07);
    place(m, 0, 1, 219, 0x06);
    const screen before = render(m, quiet_frame);
    set_dac(m, GetParam().entry, 63, 0, 63);
    const screen after = render(m, quiet_frame);
    // Comparing with the flag also fails a cell that changes when it should not.
    EXPECT_EQ(after.dot(0, 0, 3, 5) != before.dot(0, 0, 3, 5), GetParam().grey_changes);
    EXPECT_EQ(after.dot(0, 1, 3, 5) != before.dot(0, 1, 3, 5), GetParam().brown_changes);
    if (GetParam().grey_changes) {
        EXPECT_EQ(after.dot(0, 0, 3, 5), 0xFF00FFu);
    }
    if (GetParam().brown_changes) {
        EXPECT_EQ(after.dot(0, 1, 3, 5), 0xFF00FFu);
    }
}

std::string entry_name(const testing::TestParamInfo<dac_change>& c) {
    return "entry_" + std::to_string(c.param.entry);
}

// Entry 6 changes neither cell because brown goes through entry 20; nor does 15, as neither colour
// 7 nor colour 6 leads there.
INSTANTIATE_TEST_SUITE_P(entries, scan_out_text_dac,
                         testing::Values(dac_change{7, true, false}, dac_change{6, false, false},
                                         dac_change{20, false, true}, dac_change{15, false, false}),
                         entry_name);

TEST(scan_out_text, the_pel_mask_applies_to_text) {
    pc::machine m = blank_text_screen();
    place(m, 0, 0, 219, 0x0F);   // bright white: DAC entry 63
    // 63 & 07h is 7, so the bright white block must come out in entry 7's grey.
    m.port_out(0x3C6, 0x07);
    EXPECT_EQ(render(m, quiet_frame).dot(0, 0, 0, 0), dac_rgb(m, 63 & 0x07));
}

TEST(scan_out_text, a_blackened_palette_hides_the_whole_screen) {
    pc::machine m;
    m.start_program();
    m.write_text(text_test::notice_line_1);
    // Only the DAC changes: the notice and the cursor are still in place, and must vanish because
    // every entry is black.
    for (int i = 0; i < 256; ++i) set_dac(m, static_cast<uint8_t>(i), 0, 0, 0);
    const screen s = render(m, 0);   // cursor showing
    for (int i = 0; i < 720 * 400; ++i) ASSERT_EQ(s.image->pixels[i], 0u) << i;
}

// Dot 9 is blank but for the line-drawing characters C0h-DFh, which
// repeat their dot 8 so horizontal lines and blocks run on.
TEST(scan_out_text, the_ninth_dot_repeats_the_eighth_only_for_192_to_223) {
    pc::machine m = blank_text_screen();
    // The 256 characters fill rows 0 to 2 and the first 16 cells of row 3, so the cursor at the
    // last cell is clear of them.
    for (int c = 0; c < 256; ++c) place(m, c / 80, c % 80, static_cast<uint8_t>(c), 0x07);
    m.set_cursor(24, 79);
    const screen s = render(m, quiet_frame);
    const rgb32 ink = text_rgb(m, 7), paper = text_rgb(m, 0);
    int repeated = 0;
    for (int c = 0; c < 256; ++c)
        for (int y = 0; y < 16; ++y) {
            // Codes 179 to 191 are line pieces too, but none has an arm to the right, so a blank
            // ninth dot breaks no line.
            const bool expect_ink = c >= 192 && c <= 223 && glyph_bit(static_cast<uint8_t>(c), y, 7);
            repeated += expect_ink;
            ASSERT_EQ(s.dot(c / 80, c % 80, 8, y), expect_ink ? ink : paper) << "character " << c << " line " << y;
        }
    // Without this, a font with no ink in column 7 of these codes would pass with nothing
    // repeated.
    EXPECT_GT(repeated, 0);
}

// Works only where the paper is black, since any other colour counts as ink.
bool inked(const screen& s, int x, int y) { return s.at(x, y) != 0; }

// Two rows of three blocks cover x 90 to 116 and y 80 to 111. If the ninth dot were not repeated,
// x 98, 107 and 116 would be black stripes.
TEST(scan_out_text, full_blocks_join_across_cells) {
    pc::machine m = blank_text_screen();
    for (int row = 5; row <= 6; ++row)
        for (int column = 10; column <= 12; ++column) place(m, row, column, 219, 0x07);
    const screen s = render(m, quiet_frame);
    for (int y = 5 * 16; y < 7 * 16; ++y)
        for (int x = 10 * 9; x < 13 * 9; ++x) ASSERT_TRUE(inked(s, x, y)) << x << "," << y;
}

// Stacked in a column, as the notice's frames are on its two rows, these
// make one unbroken bar: every line of the cell is the same and inked.
class stacked : public testing::TestWithParam<int> {};

TEST_P(stacked, characters_make_an_unbroken_bar) {
    pc::machine m = blank_text_screen();
    const uint8_t c = static_cast<uint8_t>(GetParam());
    place(m, 8, 20, c, 0x07);
    place(m, 9, 20, c, 0x07);
    const screen s = render(m, quiet_frame);
    int ink_dots = 0;
    for (int x = 0; x < 9; ++x) {
        // The first line of the upper cell sets the pattern that all 32 lines must match; the
        // count below keeps an empty cell from passing.
        const bool top = inked(s, 20 * 9 + x, 8 * 16);
        ink_dots += top;
        for (int y = 8 * 16; y < 10 * 16; ++y) ASSERT_EQ(inked(s, 20 * 9 + x, y), top) << "dot " << x << " line " << y;
    }
    EXPECT_GT(ink_dots, 0);
}

INSTANTIATE_TEST_SUITE_P(frame_characters, stacked, testing::Values(179, 219, 221, 222),
                         [](const testing::TestParamInfo<int>& c) { return "character_" + std::to_string(c.param); });

// The half blocks are the two halves of the 9-dot full block: side by
// side in one cell position they would cover it exactly once.
TEST(scan_out_text, half_blocks_split_the_cell_between_them) {
    pc::machine m = blank_text_screen();
    place(m, 0, 0, 221, 0x07);
    place(m, 1, 0, 222, 0x07);
    const screen s = render(m, quiet_frame);
    // Exactly one of the two may ink each dot: 221 takes dots 0 to 3, 222 takes 4 to 7 and, by
    // repetition, 8.
    for (int x = 0; x < 9; ++x) EXPECT_NE(inked(s, x, 4), inked(s, x, 16 + 4)) << "dot " << x;
    EXPECT_TRUE(inked(s, 0, 4));   // left half starts at the left edge
    EXPECT_TRUE(inked(s, 8, 20));  // right half runs to the ninth dot
}

// A frame number and whether the blinking thing shows in it; the text and cursor tests share this
// type.
struct phase {
    uint64_t frame;
    bool shows;
};

std::string frame_name(const testing::TestParamInfo<phase>& c) { return "frame_" + std::to_string(c.param.frame); }

class blinking_text : public testing::TestWithParam<phase> {};

TEST_P(blinking_text, shows_its_foreground_16_frames_of_32) {
    pc::machine m = blank_text_screen();
    // Bit 7 of 87h makes the cell blink and is no part of the paper, which stays black; the same
    // block in 07h beside it must hold steady.
    place(m, 0, 0, 219, 0x87);
    place(m, 0, 1, 219, 0x07);
    m.set_cursor(24, 0);
    const screen s = render(m, GetParam().frame);
    EXPECT_EQ(s.dot(0, 0, 4, 8), GetParam().shows ? text_rgb(m, 7) : text_rgb(m, 0));
    EXPECT_EQ(s.dot(0, 1, 4, 8), text_rgb(m, 7));
}

// The cases sit on both sides of each change. Far on, 1000 is 8 past a multiple of 32 and shows,
// while 1008 is 16 past and does not.
INSTANTIATE_TEST_SUITE_P(frames, blinking_text,
                         testing::Values(phase{0, true}, phase{15, true}, phase{16, false}, phase{31, false},
                                         phase{32, true}, phase{1000, true}, phase{1008, false}),
                         frame_name);

class cursor_blink : public testing::TestWithParam<phase> {};

TEST_P(cursor_blink, underlines_lines_13_and_14_for_8_frames_of_16) {
    pc::machine m = blank_text_screen();
    // A space has no ink, so any yellow in the cell is the cursor, which takes the cell's
    // foreground and runs across all nine dots.
    place(m, 3, 5, ' ', 0x1E);
    m.set_cursor(3, 5);
    const screen s = render(m, GetParam().frame);
    const rgb32 yellow = text_rgb(m, 14), blue = text_rgb(m, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool underline = GetParam().shows && (y == 13 || y == 14);
            ASSERT_EQ(s.dot(3, 5, x, y), underline ? yellow : blue) << "dot " << x << " line " << y;
        }
}

// The cursor blinks twice as fast as text: at frame 24 it is off again, 8 frames into its second
// period.
INSTANTIATE_TEST_SUITE_P(frames, cursor_blink,
                         testing::Values(phase{0, true}, phase{7, true}, phase{8, false}, phase{15, false},
                                         phase{16, true}, phase{24, false}),
                         frame_name);

// The cursor's underline counts as ink here, so a row holding it is not blank on frames where it
// shows.
bool row_is_blank(const screen& s, int row) {
    for (int y = row * 16; y < row * 16 + 16; ++y)
        for (int x = 0; x < 720; ++x)
            if (s.at(x, y) != 0) return false;
    return true;
}

TEST(scan_out_text, the_closing_notice_shows_on_rows_1_2_and_4_with_the_cursor_below) {
    pc::machine m;
    m.start_program();
    text_test::write_closing_notice(m);
    const screen s = render(m, 0);
    for (int row : {0, 1, 3}) EXPECT_FALSE(row_is_blank(s, row)) << row + 1;
    EXPECT_TRUE(row_is_blank(s, 2));
    for (int row = 5; row < 25; ++row) EXPECT_TRUE(row_is_blank(s, row)) << row + 1;
    // Row 5 holds only the cursor, under column 32.
    const rgb32 grey = text_rgb(m, 7);
    // The last line is 31 characters and ends in a line feed with no carriage return, so the
    // cursor drops a row and stays at column 31 from 0.
    for (int y = 4 * 16; y < 5 * 16; ++y)
        for (int x = 0; x < 720; ++x) {
            const bool cursor = x / 9 == 31 && (y % 16 == 13 || y % 16 == 14);
            ASSERT_EQ(s.at(x, y), cursor ? grey : 0u) << x << "," << y;
        }
}

TEST(scan_out_text, the_dos_prompt_renders) {
    pc::machine m;
    const screen s = render(m, 0);
    EXPECT_FALSE(row_is_blank(s, 0));
    // Row 1 is passed over, as the cursor waits there under the prompt and shows on frame 0.
    for (int row = 2; row < 25; ++row) EXPECT_TRUE(row_is_blank(s, row)) << row + 1;
}

}  // namespace
