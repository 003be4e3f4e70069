// Mode-13h scan-out: frame buffer through the PEL mask and the DAC.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "pc/machine.h"
#include "pc/scan_out.h"

namespace {

// Checks the path from a mode 13h byte to a pixel: the byte is masked, picks a DAC entry, and that
// entry's 6-bit components widen to 8 bits. Tests load memory and DAC first, then scan. An image
// is a snapshot, so a register change shows only after another scan.
TEST(scan_out, six_bit_components_expand_to_the_full_eight_bit_range) {
    EXPECT_EQ(pc::expand_6_to_8(0), 0);
    EXPECT_EQ(pc::expand_6_to_8(63), 255);
    EXPECT_EQ(pc::expand_6_to_8(42), 170);   // the text colours' 2/3 level
    EXPECT_EQ(pc::expand_6_to_8(21), 85);
    for (int v = 0; v < 64; ++v) {
        EXPECT_EQ(pc::expand_6_to_8(static_cast<uint8_t>(v)) >> 2, v) << "undone by a shift";
        if (v > 0) {
            EXPECT_GT(pc::expand_6_to_8(static_cast<uint8_t>(v)), pc::expand_6_to_8(static_cast<uint8_t>(v - 1)));
        }
    }
}

TEST(scan_out, pixels_show_their_dac_entries_through_the_pel_mask) {
    pc::machine m;
    m.set_video_mode(0x13);
    m.graphics_memory()[0] = 0x00;
    m.graphics_memory()[1] = 0x21;
    m.graphics_memory()[320 * 199 + 319] = 0x21;
    // The entry number goes to 3C8h first; three writes to 3C9h then fill its red, green and blue.
    m.port_out(0x3C8, 0x21);
    for (uint8_t c : {63, 0, 21}) m.port_out(0x3C9, c);
    m.port_out(0x3C8, 0x01);
    for (uint8_t c : {0, 42, 0}) m.port_out(0x3C9, c);

    pc::screen_image image;
    pc::scan_out(m, 0, image);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(image.pixels[0], 0x000000u);
    EXPECT_EQ(image.pixels[1], 0xFF0055u);
    EXPECT_EQ(image.pixels[320 * 199 + 319], 0xFF0055u) << "the last pixel, bottom right";

    m.port_out(0x3C6, 0x0F);   // 0x21 now shows entry 0x01
    pc::scan_out(m, 0, image);
    EXPECT_EQ(image.pixels[1], 0x00AA00u);
}

TEST(scan_out, a_band_of_lines_is_the_whole_picture_s_and_leaves_the_others) {
    pc::machine m;
    m.set_video_mode(0x13);
    // The i / 320 term makes neighbouring lines differ. 320 * 7 = 2240 is a multiple of 64, and
    // red repeats every 64 entries, so without it every line would look alike and a band copied
    // from the wrong line would pass.
    for (int i = 0; i < 64000; ++i) m.graphics_memory()[i] = static_cast<uint8_t>(i * 7 + i / 320);
    for (int i = 0; i < 256; ++i) m.dac().set_entry(static_cast<uint8_t>(i), {static_cast<uint8_t>(i % 64), 1, 2});
    m.dac().set_pel_mask(0x7F);
    auto whole = std::make_unique<pc::screen_image>(), band = std::make_unique<pc::screen_image>();
    pc::scan_out(m, 0, *whole);
    // No scanned pixel can equal this: every DAC entry here has green 1, which never widens to
    // 34h.
    constexpr pc::rgb32 untouched = 0x123456;
    band->pixels.fill(untouched);
    // Each range includes its first line and excludes its last, so these cover the top line, a
    // middle band and the bottom line.
    for (auto [first, last] : {std::pair{0, 1}, {17, 40}, {199, 200}}) {
        band->pixels.fill(untouched);
        pc::scan_out_13h_rows(m, first, last, band->pixels);
        for (int r = 0; r < 200; ++r) {
            const bool inside = r >= first && r < last;
            for (int x = 0; x < 320; ++x) {
                const pc::rgb32 expected = inside ? whole->pixels[r * 320 + x] : untouched;
                ASSERT_EQ(band->pixels[r * 320 + x], expected) << "line " << r << " of " << first << "-" << last;
            }
        }
    }
}

}  // namespace
