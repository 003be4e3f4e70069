// The rows the window takes as changed, told from the VGA's state, against
// the rows of the scanned-out picture that really changed.
#include "hosts/screen/vga_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "pc/machine.h"
#include "pc/scan_out.h"

namespace {

using screen::row_range;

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
    screen::vga_changes changes;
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

TEST(vga_changes, cannot_tell_after_a_pel_mask_change_or_in_text_mode) {
    pc::machine pc;
    screen::vga_changes changes;
    std::vector<row_range> rows;
    EXPECT_FALSE(changes.changed_rows(pc, rows)) << "text mode";
    pc.set_video_mode(0x13);
    EXPECT_FALSE(changes.changed_rows(pc, rows));
    EXPECT_TRUE(changes.changed_rows(pc, rows));
    pc.dac().set_entry(3, {1, 2, 3});
    EXPECT_TRUE(changes.changed_rows(pc, rows)) << "a colour changed: told by the rows that show it";
    EXPECT_TRUE(changes.changed_rows(pc, rows));
    pc.dac().set_pel_mask(0x0F);
    EXPECT_FALSE(changes.changed_rows(pc, rows)) << "the PEL mask changed";
    EXPECT_TRUE(changes.changed_rows(pc, rows));
    pc.set_video_mode(0x03);
    EXPECT_FALSE(changes.changed_rows(pc, rows));
}

TEST(vga_changes, a_colour_change_names_exactly_the_rows_that_show_it) {
    pc::machine pc;
    pc.set_video_mode(0x13);
    const uint8_t eye[2] = {50, 57};
    pc.copy_to_frame_buffer(30 * 320 + 100, eye, 2);   // row 30
    pc.copy_to_frame_buffer(31 * 320 + 319, eye, 1);   // row 31
    pc.copy_to_frame_buffer(188 * 320, eye + 1, 1);    // row 188
    pc.copy_to_frame_buffer(60 * 320, eye + 1, 1);     // row 60: 57, which stays
    screen::vga_changes changes;
    std::vector<row_range> rows;
    changes.changed_rows(pc, rows);

    pc.dac().set_entry(50, {10, 0, 0});
    pc.dac().set_entry(51, {0, 0, 0});                 // the colour it had: no change
    const uint8_t one[1] = {1};
    pc.copy_to_frame_buffer(120 * 320 + 7, one, 1);    // and a byte, row 120
    ASSERT_TRUE(changes.changed_rows(pc, rows));
    EXPECT_EQ(rows, (std::vector<row_range>{{30, 32}, {120, 121}}));

    pc.dac().set_entry(57, {0, 5, 0});
    ASSERT_TRUE(changes.changed_rows(pc, rows));
    EXPECT_EQ(rows, (std::vector<row_range>{{30, 31}, {60, 61}, {188, 189}}));
}

// The window host's part: every frame buffer write and mode set of the
// machine told to vga_changes.
struct telling_host : pc::host {
    screen::vga_changes* changes = nullptr;
    void observe(const pc::machine&, const pc::machine_event& e) override {
        if (e.kind == pc::event_kind::frame_buffer_write) changes->written(e.value, e.count);
        if (e.kind == pc::event_kind::mode_set) changes->written(0, 64000);
    }
};

TEST(vga_changes, told_of_the_writes_it_compares_only_the_rows_written) {
    pc::machine pc;
    screen::vga_changes changes;
    telling_host host;
    host.changes = &changes;
    pc.attach(&host);
    pc.set_video_mode(0x13);
    std::vector<row_range> rows;
    ASSERT_FALSE(changes.changed_rows(pc, rows));
    const std::vector<uint8_t> sevens(20, 7);
    const uint8_t* seven = sevens.data();
    pc.copy_to_frame_buffer(19 * 320 + 319, seven, 2);     // the end of row 19, the start of row 20
    pc.copy_to_frame_buffer(63999, seven, 2);              // the last byte shown, and one past it
    pc.graphics_memory()[5 * 320] = 9;                     // behind its back: not looked at
    ASSERT_TRUE(changes.changed_rows(pc, rows));
    EXPECT_EQ(rows, (std::vector<row_range>{{19, 21}, {199, 200}}));

    pc.copy_to_frame_buffer(100 * 320 + 310, seven, 20);   // rows 100 and 101
    ASSERT_TRUE(changes.changed_rows(pc, rows));
    EXPECT_EQ(rows, (std::vector<row_range>{{100, 102}}));
    pc.set_video_mode(0x13);                               // cleared: every row written is black again
    ASSERT_TRUE(changes.changed_rows(pc, rows));
    EXPECT_EQ(rows, (std::vector<row_range>{{19, 21}, {100, 102}, {199, 200}}));
}

// A run of frames like the advert's: a band of bytes changing every frame,
// now and then a rotation of a few colours, a fade of all of them. The
// picture kept by scanning out only the rows named must be, after every
// frame, the picture scanned out whole, and the rows named exactly the
// rows whose picture changed.
// Both ways: comparing every row, and told of the writes.
TEST(vga_changes, the_picture_kept_by_its_changed_rows_is_the_whole_scan_out) {
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "told of the writes" : "comparing every row");
        pc::machine pc;
        screen::vga_changes changes;
        telling_host host;
        host.changes = &changes;
        if (told) pc.attach(&host);
        pc.set_video_mode(0x13);
        uint32_t seed = 12345;
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
        for (int i = 0; i < 64000; ++i) pc.graphics_memory()[i] = static_cast<uint8_t>(next() % 64 < 2 ? 48 + next() % 10 : next() % 48);
        for (int i = 0; i < 256; ++i)
            pc.dac().set_entry(static_cast<uint8_t>(i), {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 4), 7});
        std::vector<row_range> rows;
        auto kept = std::make_unique<pc::screen_image>(), before = std::make_unique<pc::screen_image>(),
             whole = std::make_unique<pc::screen_image>();
        ASSERT_FALSE(changes.changed_rows(pc, rows));
        pc::scan_out(pc, 0, *kept);
        for (int frame = 1; frame <= 300; ++frame) {
            *before = *kept;
            uint8_t band[320 * 8];
            for (uint8_t& b : band) b = static_cast<uint8_t>(next() % 48);
            pc.copy_to_frame_buffer(static_cast<uint16_t>(190 * 320), band, sizeof band);
            if (frame % 8 == 0) {   // the colours 48-57 rotate by one
                const pc::dac_entry first = pc.dac().entries()[48];
                for (int i = 48; i < 57; ++i) pc.dac().set_entry(static_cast<uint8_t>(i), pc.dac().entries()[i + 1]);
                pc.dac().set_entry(57, first);
            }
            if (frame % 100 == 50) {   // a fade step of every colour
                for (int i = 0; i < 256; ++i) {
                    pc::dac_entry e = pc.dac().entries()[i];
                    e.red = static_cast<uint8_t>(e.red / 2);
                    pc.dac().set_entry(static_cast<uint8_t>(i), e);
                }
            }
            ASSERT_TRUE(changes.changed_rows(pc, rows)) << frame;
            for (const row_range& r : rows) pc::scan_out_13h_rows(pc, r.first, r.last, kept->pixels);
            pc::scan_out(pc, static_cast<uint64_t>(frame), *whole);
            ASSERT_TRUE(std::equal(whole->pixels.begin(), whole->pixels.begin() + 64000, kept->pixels.begin())) << frame;
            ASSERT_EQ(rows, differing_rows(*before, *whole)) << frame;
        }
    }
}

}  // namespace
