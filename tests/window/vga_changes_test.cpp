// The rows the window takes as changed, told from the VGA's state, against
// the rows of the scanned-out picture that really changed.
#include "hosts/window/vga_changes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pc/machine.h"
#include "pc/scan_out.h"

namespace {

using window::row_range;

// The rows of two pictures that differ, as maximal bands.
std::vector<row_range> differing_rows(const pc::screen_image& a, const pc::screen_image& b) {
    std::vector<row_range> rows;
    for (int r = 0; r < a.height; ++r) {
        bool same = true;
        for (int x = 0; x < a.width && same; ++x) same = a.pixels[r * a.width + x] == b.pixels[r * b.width + x];
        if (same) continue;
        if (!rows.empty() && rows.back().last == r)
            rows.back().last = r + 1;
        else
            rows.push_back({r, r + 1});
    }
    return rows;
}

TEST(vga_changes, names_exactly_the_rows_whose_bytes_changed_while_the_colours_stay) {
    pc::machine pc;
    pc.set_video_mode(0x13);
    pc.dac().set_entry(7, {20, 20, 20});
    window::vga_changes changes;
    std::vector<row_range> rows;
    EXPECT_FALSE(changes.changed_rows(pc, rows)) << "the first screen has nothing to compare with";
    auto before = std::make_unique<pc::screen_image>(), after = std::make_unique<pc::screen_image>();
    pc::scan_out(pc, 0, *before);

    const uint8_t seven[3] = {7, 7, 7};
    pc.copy_to_frame_buffer(19 * 320 + 5, seven, 3);           // row 19
    pc.copy_to_frame_buffer(20 * 320 + 319, seven, 1);         // row 20, last pixel
    pc.copy_to_frame_buffer(150 * 320, seven, 2);              // row 150
    const uint8_t zero[1] = {0};
    pc.copy_to_frame_buffer(100 * 320, zero, 1);               // row 100: the same byte again
    ASSERT_TRUE(changes.changed_rows(pc, rows));
    pc::scan_out(pc, 1, *after);
    EXPECT_EQ(rows, differing_rows(*before, *after));
    EXPECT_EQ(rows, (std::vector<row_range>{{19, 21}, {150, 151}}));

    ASSERT_TRUE(changes.changed_rows(pc, rows));
    EXPECT_TRUE(rows.empty()) << "nothing changed since";
}

TEST(vga_changes, cannot_tell_after_a_colour_change_or_in_text_mode) {
    pc::machine pc;
    window::vga_changes changes;
    std::vector<row_range> rows;
    EXPECT_FALSE(changes.changed_rows(pc, rows)) << "text mode";
    pc.set_video_mode(0x13);
    EXPECT_FALSE(changes.changed_rows(pc, rows));
    EXPECT_TRUE(changes.changed_rows(pc, rows));
    pc.dac().set_entry(3, {1, 2, 3});
    EXPECT_FALSE(changes.changed_rows(pc, rows)) << "a colour changed";
    EXPECT_TRUE(changes.changed_rows(pc, rows));
    pc.dac().set_pel_mask(0x0F);
    EXPECT_FALSE(changes.changed_rows(pc, rows)) << "the PEL mask changed";
    pc.set_video_mode(0x03);
    EXPECT_FALSE(changes.changed_rows(pc, rows));
}

}  // namespace
