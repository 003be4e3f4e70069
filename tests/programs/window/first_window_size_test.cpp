// The window's first size: as asked, but never larger than the usable desktop.
#include "programs/window/first_window_size.h"

#include <gtest/gtest.h>

namespace {

using window::first_window_size;
using window::size;

TEST(first_window_size, is_the_asked_scale_where_it_fits_and_the_largest_that_fits_where_not) {
    // In each row, said is true when the scale had to be reduced and the user must be told.
    struct row {
        int asked;
        std::optional<size> usable;
        int scale;
        bool said;
    };
    // The tighter side decides. In 1920 x 700 the width has room for 6 times 320 but the height
    // for only 2 times 240, so an asked 3 becomes 2. In 1000 x 2000 the width is the limit, at 3.
    // The scale never drops below 1, even in 200 x 150 where that doesn't fit; asking for 1 there
    // changes nothing, so nothing is said.
    for (const row r : {row{2, size{1280, 1024}, 2, false}, row{4, size{1280, 1024}, 4, false},
                        row{16, size{1280, 1024}, 4, true}, row{5, size{1280, 1024}, 4, true},
                        row{3, size{1920, 700}, 2, true}, row{4, size{1000, 2000}, 3, true},
                        row{2, size{200, 150}, 1, true}, row{1, size{200, 150}, 1, false},
                        // A desktop that tells nothing: the window is as asked.
                        row{16, std::nullopt, 16, false}}) {
        const auto first = first_window_size(r.asked, r.usable);
        const std::string at = "--scale " + std::to_string(r.asked);
        EXPECT_EQ(first.scale, r.scale) << at;
        EXPECT_EQ(first.window.w, 320 * r.scale) << at;
        EXPECT_EQ(first.window.h, 240 * r.scale) << at;
        // The message doubles as the flag: clamped is empty when the asked scale was kept.
        EXPECT_EQ(!first.clamped.empty(), r.said) << at;
    }
}

TEST(first_window_size, says_what_was_asked_the_desktop_and_the_size_taken) {
    const auto first = first_window_size(16, size{1280, 1024});
    EXPECT_EQ(first.clamped, "--scale 16 (5120 x 3840) is larger than the usable desktop (1280 x 1024): "
                             "the window opens at scale 4 (1280 x 960)");
}

TEST(first_window_size, without_a_scale_is_the_comfortable_size_for_the_desktop) {
    // A scale of 0 means none was asked for, so the smaller comfortable size is taken without a
    // message. Here that is scale 3, though 4 (1280 x 960) would fit; an unknown desktop gives the
    // same width.
    const auto first = first_window_size(0, size{1920, 1080});
    EXPECT_EQ(first.window.w, 960);
    EXPECT_EQ(first.window.h, 720);
    EXPECT_TRUE(first.clamped.empty());
    EXPECT_EQ(first_window_size(0, std::nullopt).window.w, 960);
}

}  // namespace

TEST(initial_window_size, is_a_comfortable_multiple_of_320_by_240) {
    struct row {
        int usable_w, usable_h, w, h;
    };
    // Comfortable is less than the largest fit wherever there is a choice: 1280 x 1024 has room
    // for scale 4 but gets 3, and 1024 x 768 has room for 3 but gets 2. In 640 x 400 only scale 1
    // fits, so it is taken.
    for (const row r : {row{1920, 1080, 960, 720}, row{1920, 1040, 960, 720}, row{2560, 1440, 1280, 960},
                        row{1280, 1024, 960, 720}, row{1024, 768, 640, 480}, row{640, 400, 320, 240}}) {
        const auto s = window::initial_window_size(r.usable_w, r.usable_h);
        EXPECT_EQ(s.w, r.w) << r.usable_w << "x" << r.usable_h;
        EXPECT_EQ(s.h, r.h) << r.usable_w << "x" << r.usable_h;
    }
}
