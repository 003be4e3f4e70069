// The BIOS mode set: what modes 13h and 03h leave in video memory, the DAC
// and the attribute controller.
#include <gtest/gtest.h>

#include <algorithm>

#include "pc/bios_video.h"
#include "pc/machine.h"

namespace {

TEST(mode_set, mode_13h_clears_the_frame_buffer_and_loads_the_default_palette) {
    pc::machine m;
    m.graphics_memory().fill(0xAB);
    m.port_out(0x3C6, 0x0F);
    m.set_video_mode(0x13);
    EXPECT_EQ(m.mode(), 0x13);
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(m.graphics_memory()[i], 0) << i;
    EXPECT_EQ(m.dac().pel_mask(), 0xFF);
    const auto& dac = m.dac().entries();
    const pc::dac_entry text_colours[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                            {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                            {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                            {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dac[i], text_colours[i]) << i;
    for (int i = 17; i < 32; ++i) {   // a grey ramp, rising
        EXPECT_EQ(dac[i].red, dac[i].green);
        EXPECT_EQ(dac[i].red, dac[i].blue);
        EXPECT_GT(dac[i].red, dac[i - 1].red) << i;
    }
    EXPECT_EQ(dac[31], (pc::dac_entry{63, 63, 63}));
    EXPECT_EQ(dac[32], (pc::dac_entry{63, 0, 0}));   // the hue rings start at red
    for (int i = 248; i < 256; ++i) EXPECT_EQ(dac[i], pc::dac_entry{}) << i;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.attribute_palette()[i], i);
}

// The DAC keeps six bits of what it is given, so the BIOS's tables are
// checked where they are made: a level over 63 would reach the DAC cut
// down to its low six bits.
TEST(mode_set, the_bios_palettes_hold_six_bit_levels_and_reach_the_dac_whole) {
    const auto& table = pc::default_palette_13h();
    for (int i = 0; i < 256; ++i) {
        EXPECT_LE(std::max({table[i].red, table[i].green, table[i].blue}), 63) << "mode 13h entry " << i;
    }
    for (int i = 0; i < 64; ++i) {
        const pc::dac_entry e = pc::text_palette_03h()[i];
        EXPECT_LE(std::max({e.red, e.green, e.blue}), 63) << "mode 03h entry " << i;
    }
    pc::machine m;
    m.set_video_mode(0x13);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(m.dac().entries()[i], table[i]) << i;
    m.set_video_mode(0x03);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(m.dac().entries()[i], pc::text_palette_03h()[i]) << i;
}

TEST(mode_set, mode_03h_clears_the_text_screen_and_loads_the_text_palette) {
    pc::machine m;
    m.set_video_mode(0x13);   // 64-255 now hold the 256-colour palette
    const auto before = m.dac().entries();
    m.set_cursor(7, 9);
    m.set_video_mode(0x03);
    EXPECT_EQ(m.mode(), 0x03);
    for (int cell = 0; cell < 80 * 25; ++cell) {
        ASSERT_EQ(m.text_memory()[2 * cell], ' ');
        ASSERT_EQ(m.text_memory()[2 * cell + 1], 0x07);
    }
    EXPECT_EQ(m.cursor_row(), 0);
    EXPECT_EQ(m.cursor_column(), 0);
    const auto& dac = m.dac().entries();
    for (int i = 0; i < 64; ++i) {
        const auto c = [i](int high, int low) { return ((i >> high) & 1) * 42 + ((i >> low) & 1) * 21; };
        EXPECT_EQ(dac[i], (pc::dac_entry{static_cast<uint8_t>(c(2, 5)), static_cast<uint8_t>(c(1, 4)),
                                         static_cast<uint8_t>(c(0, 3))}))
            << i;
    }
    for (int i = 64; i < 256; ++i) EXPECT_EQ(dac[i], before[i]) << "entry " << i << " left as it was";
    const uint8_t expected_attributes[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.attribute_palette()[i], expected_attributes[i]) << i;
    // So the text colours show as the sixteen colours of mode 13h's first entries.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dac[m.attribute_palette()[i]], pc::default_palette_13h()[i]) << i;
}

TEST(mode_set, power_on_is_the_text_mode_with_its_palette) {
    pc::machine m;
    EXPECT_EQ(m.mode(), 0x03);
    EXPECT_EQ(m.dac().entries()[7], (pc::dac_entry{42, 42, 42}));
    EXPECT_EQ(m.dac().entries()[100], pc::dac_entry{});
}

}  // namespace
