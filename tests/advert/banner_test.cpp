// The banner, step by step against what the band must show: the text's
// glyphs in their row colours over the untouched picture, one pixel per
// step and per frame.
#include <gtest/gtest.h>

#include <cstring>

#include "bound_machine.h"
#include "display/display.h"
#include "display/platform.h"
#include "effects/banner.h"
#include "pc/vga_timing.h"

namespace {

using namespace advert_test;

// Each test starts with the picture on a mode 13h screen and the text reset, then compares the
// band pixel by pixel. The band begins at byte 6080, which is row 19 of 320 bytes, and its 2560
// bytes end just before byte 8640, the start of row 27. Pixel (x, r) is byte 320 * r + x of what
// shown() returns.
class banner : public bound_machine {
protected:
    void SetUp() override {
        bound_machine::SetUp();
        set_video_mode(0x13);
        // The picture has to be in the frame buffer before any pass, because the tests expect it
        // outside the band as well as behind the text.
        copy_to_frame_buffer(0, picture, 64000);
        reset_banner();
    }
    void passes(int n) {
        for (int i = 0; i < n; ++i) banner_pass();
    }
    band shown() const { return band_of(machine.graphics_memory()); }
    // Pixel (x, row r of the band) as a glyph of `ch` drawn at columns
    // x0..x0+7 would show it over the picture.
    static uint8_t glyph_pixel(uint8_t ch, int x0, int x, int r) {
        // The font holds 8 bytes per character, top row first, with bit 7 as the leftmost pixel. x
        // must not be less than x0, or the shift count would be negative. A set bit in row 3 gives
        // colour 190.
        const uint8_t bits = rom_font_8x8()[8 * ch + r];
        return (bits & (0x80 >> (x - x0))) ? static_cast<uint8_t>(160 + 10 * r) : picture[6080 + 320 * r + x];
    }
};

TEST_F(banner, one_pass_after_reset_changes_only_the_rightmost_8_columns) {
    passes(1);
    const uint8_t first = static_cast<uint8_t>(scroll_text[0]);
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < 320; ++x) {
            const uint8_t expected = x < 312 ? picture[6080 + 320 * r + x] : glyph_pixel(first, 312, x, r);
            ASSERT_EQ(shown()[320 * r + x], expected) << "row " << r << " column " << x;
        }
    EXPECT_EQ(std::memcmp(machine.graphics_memory().data(), picture, 6080), 0) << "above the band";
    // 8640 is 6080 + 2560, so this and the check above cover the whole 64000 bytes except the
    // band.
    EXPECT_EQ(std::memcmp(machine.graphics_memory().data() + 8640, picture + 8640, 64000 - 8640), 0) << "below";
}

TEST_F(banner, every_step_of_a_whole_cycle_shows_set_bits_in_row_colours_and_clear_bits_as_picture) {
    int steps = 0;
    // Set after SetUp, so the copy of the picture is not counted as a step. A failed ASSERT leaves
    // only the lambda and the passes go on, which is why the step is counted before the
    // comparison.
    host.on_event = [&](const pc::machine& m, const pc::machine_event& e) {
        if (e.kind != pc::event_kind::frame_buffer_write) return;
        ++steps;
        ASSERT_EQ(band_of(m.graphics_memory()), expected_band(steps)) << "step " << steps;
    };
    // 233 passes bring in the whole text once. The 40 more, one for each 8-column character across
    // 320 pixels, let the restarted text fill the band: 273 passes, 2184 steps.
    passes(233 + 40);
    EXPECT_EQ(steps, 8 * (233 + 40));
}

struct character_case {
    int passes;
    uint8_t rightmost;   // the character in columns 312-319
};

class characters : public banner, public testing::WithParamInterface<character_case> {};

// After the last separator the text starts over: the terminator is never
// drawn (its blank glyph would show as a gap of 8 columns).
TEST_P(characters, enter_in_the_order_of_the_text_and_wrap_after_the_last_separator) {
    passes(GetParam().passes);
    for (int r = 0; r < 8; ++r)
        for (int x = 312; x < 320; ++x)
            ASSERT_EQ(shown()[320 * r + x], glyph_pixel(GetParam().rightmost, 312, x, r)) << "row " << r << " column " << x;
    EXPECT_EQ(shown(), expected_band(8L * GetParam().passes));
}

// After n passes the rightmost character is scroll_text[(n - 1) % 233]. So 233 gives index 232,
// the closing space, 234 gives index 0 again, and 2 * 233 + 13 = 479 gives index 12 in the third
// cycle.
INSTANTIATE_TEST_SUITE_P(text, characters,
                         testing::Values(character_case{1, 'V'}, character_case{2, 'o'}, character_case{13, 29},
                                         character_case{231, 29}, character_case{233, ' '}, character_case{234, 'V'},
                                         character_case{235, 'o'}, character_case{2 * 233 + 13, 29}),
                         [](const testing::TestParamInfo<character_case>& c) {
                             return "after_" + std::to_string(c.param.passes) + "_passes";
                         });

TEST_F(banner, the_separator_is_the_fonts_glyph_29) {
    EXPECT_EQ(scroll_text[12], 29);
    passes(13);
    for (int r = 0; r < 8; ++r)
        for (int x = 312; x < 320; ++x) ASSERT_EQ(shown()[320 * r + x], glyph_pixel(29, 312, x, r));
}

class left_of_the_band : public banner, public testing::WithParamInterface<int> {};

TEST_P(left_of_the_band, shows_the_bare_picture_until_40_characters_have_passed) {
    const int characters_in = GetParam();
    passes(characters_in);
    // 39 passes leave 8 bare columns. 40 leave none, so the loop below checks nothing and the
    // first character is looked for in columns 0-7 instead.
    const int bare = 320 - 8 * characters_in;
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < bare; ++x) ASSERT_EQ(shown()[320 * r + x], picture[6080 + 320 * r + x]) << r << "," << x;
    if (characters_in != 40) return;
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(shown()[320 * r + x], glyph_pixel('V', 0, x, r)) << r << "," << x;
}

INSTANTIATE_TEST_SUITE_P(characters, left_of_the_band, testing::Values(1, 10, 20, 39, 40),
                         [](const testing::TestParamInfo<int>& c) { return "after_" + std::to_string(c.param); });

TEST_F(banner, each_step_ends_at_the_start_of_the_next_retrace) {
    pc::picoseconds previous = machine.now();
    glyph_rows[0] = 0xFF;
    for (int step = 0; step < 16; ++step) {
        scroll_in_column(static_cast<uint8_t>(0x80 >> (step % 8)));
        EXPECT_EQ(machine.now(), pc::next_retrace_start(previous)) << "step " << step;
        // Step 0 starts ahead of its frame's retrace and ends in that same frame. Each later step
        // starts exactly on a retrace start, so it must run to the one a frame later.
        EXPECT_EQ(pc::frame_at(machine.now()), pc::frame_at(previous) + (step == 0 ? 0 : 1));
        previous = machine.now();
    }
}

TEST_F(banner, reset_clears_the_text_and_starts_it_over) {
    // 57 is more than the 40 passes that fill the band, so old text left by the reset would show
    // up in the comparison.
    passes(57);
    reset_banner();
    passes(1);
    EXPECT_EQ(shown(), expected_band(8));
}

}  // namespace
