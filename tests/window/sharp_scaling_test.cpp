// The picture's place and enlargement in windows of several sizes.
#include "hosts/window/sharp_scaling.h"

#include <gtest/gtest.h>

namespace {

TEST(SharpScaling, FillsTheWindowAt4To3WithWholeFactorsFirst) {
    struct row {
        int src_w, src_h, out_w, out_h;
        int fx, fy, x, y, w, h;
    };
    const row rows[] = {
        {320, 200, 960, 720, 3, 3, 0, 0, 960, 720},        // 960 x 600, then smoothly to 720 rows
        {720, 400, 960, 720, 1, 1, 0, 0, 960, 720},
        {320, 200, 1920, 1080, 4, 5, 240, 0, 1440, 1080},  // bars left and right
        {320, 200, 1280, 1600, 4, 4, 0, 320, 1280, 960},   // bars above and below
        {720, 400, 2880, 2160, 4, 5, 0, 0, 2880, 2160},    // a high-DPI output, in real pixels
        {320, 200, 200, 150, 1, 1, 0, 0, 200, 150},        // smaller than the picture: scaled down
    };
    for (const auto& r : rows) {
        const auto plan = window::plan_sharp_scaling(r.src_w, r.src_h, r.out_w, r.out_h);
        EXPECT_EQ(plan.factor_x, r.fx) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.factor_y, r.fy) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.target.x, r.x) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.target.y, r.y) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.target.w, r.w) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.target.h, r.h) << r.out_w << "x" << r.out_h;
    }
}

TEST(InitialWindowSize, IsAComfortableMultipleOf320By240) {
    struct row {
        int usable_w, usable_h, w, h;
    };
    for (const row r : {row{1920, 1080, 960, 720}, row{1920, 1040, 960, 720}, row{2560, 1440, 1280, 960},
                        row{1280, 1024, 960, 720}, row{1024, 768, 640, 480}, row{640, 400, 320, 240}}) {
        const auto s = window::initial_window_size(r.usable_w, r.usable_h);
        EXPECT_EQ(s.w, r.w) << r.usable_w << "x" << r.usable_h;
        EXPECT_EQ(s.h, r.h) << r.usable_w << "x" << r.usable_h;
    }
}

}  // namespace
