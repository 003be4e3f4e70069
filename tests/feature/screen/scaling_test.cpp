// The picture's place and enlargement in windows of several sizes.
#include "feature/screen/scaling_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "feature/screen/scaled_picture.h"
#include "feature/screen/sharp_scaler.h"

namespace {

// A source with every pixel unlike its neighbours, so any misplaced or
// misweighted sample shows.
std::vector<uint32_t> busy_picture(int w, int h, uint32_t seed = 1) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    uint32_t x = seed;
    for (auto& c : p) {
        x = x * 1664525u + 1013904223u;
        c = x >> 8;
    }
    return p;
}

// The look by its definition: the source enlarged by whole factors
// (nearest neighbour), sampled bilinearly at the centre of each target
// pixel as a texture's linear filter does (texel centres, edges clamped).
double model(const std::vector<uint32_t>& src, int src_w, int src_h, const screen::scaling_plan& plan, int x,
             int y, int shift) {
    const int fx = plan.factor_x, fy = plan.factor_y, w = src_w * fx, h = src_h * fy;
    double u = (x + 0.5) * w / plan.target.w - 0.5, v = (y + 0.5) * h / plan.target.h - 0.5;
    u = std::fmin(std::fmax(u, 0.0), w - 1.0);
    v = std::fmin(std::fmax(v, 0.0), h - 1.0);
    const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const double ax = u - x0, ay = v - y0;
    auto at = [&](int ex, int ey) {
        return static_cast<double>((src[static_cast<size_t>(ey / fy) * src_w + ex / fx] >> shift) & 0xFF);
    };
    return (at(x0, y0) * (1 - ax) + at(x1, y0) * ax) * (1 - ay) + (at(x0, y1) * (1 - ax) + at(x1, y1) * ax) * ay;
}

struct scaled {
    screen::scaling_plan plan;
    screen::sharp_scaler scaler;
    std::vector<uint32_t> image;
};

void scale_all(scaled& s, const std::vector<uint32_t>& src, int src_w, int src_h, int out_w, int out_h) {
    s.plan = screen::plan_scaling(src_w, src_h, out_w, out_h);
    s.scaler.prepare(src_w, src_h, s.plan);
    s.image.assign(static_cast<size_t>(s.scaler.width()) * s.scaler.height(), 0);
    s.scaler.scale(src.data(), {0, src_h}, s.image.data());
}

// The picture's pixel at (x, y) of the target, as the display draws it.
uint32_t drawn(const scaled& s, int x, int y) {
    const int ix = x / s.scaler.repeat_x(), iy = y / s.scaler.repeat_y();
    return s.image[static_cast<size_t>(iy) * s.scaler.width() + ix];
}

TEST(scaling_plan, fills_the_window_at_4_to_3_with_whole_factors_first) {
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
        const auto plan = screen::plan_scaling(r.src_w, r.src_h, r.out_w, r.out_h);
        EXPECT_EQ(plan.factor_x, r.fx) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.factor_y, r.fy) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.target.x, r.x) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.target.y, r.y) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.target.w, r.w) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(plan.target.h, r.h) << r.out_w << "x" << r.out_h;
    }
}

TEST(sharp_scaler, draws_every_pixel_as_the_smooth_sample_of_the_whole_factor_enlargement) {
    struct row {
        int src_w, src_h, out_w, out_h;
    };
    for (const row r : {row{320, 200, 960, 720}, row{320, 200, 1920, 1080}, row{320, 200, 2880, 2160},
                        row{320, 200, 1280, 1600}, row{320, 200, 200, 150}, row{720, 400, 960, 720},
                        row{720, 400, 1366, 768}}) {
        const auto src = busy_picture(r.src_w, r.src_h);
        scaled s;
        scale_all(s, src, r.src_w, r.src_h, r.out_w, r.out_h);
        const auto& t = s.plan.target;
        ASSERT_EQ(s.scaler.width() * s.scaler.repeat_x(), t.w) << r.out_w << "x" << r.out_h;
        ASSERT_EQ(s.scaler.height() * s.scaler.repeat_y(), t.h) << r.out_w << "x" << r.out_h;
        double worst = 0;
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                for (int shift : {0, 8, 16}) {
                    const double got = (drawn(s, x, y) >> shift) & 0xFF;
                    worst = std::fmax(worst, std::fabs(got - model(src, r.src_w, r.src_h, s.plan, x, y, shift)));
                }
        EXPECT_LE(worst, 1.5) << r.src_w << "x" << r.src_h << " in " << r.out_w << "x" << r.out_h;
    }
}

TEST(sharp_scaler, leaves_whole_multiples_to_the_display) {
    struct row {
        int src_w, src_h, out_w, out_h;
        int w, h, repeat_x, repeat_y;
    };
    const row rows[] = {
        {320, 200, 960, 720, 320, 720, 3, 1},     // 960 across is 3 x 320; 720 rows are made here
        {320, 200, 1600, 1200, 320, 200, 5, 6},   // both whole: the display does it all
        {320, 200, 2880, 2160, 320, 2160, 9, 1},
        {720, 400, 960, 720, 960, 720, 1, 1},
    };
    for (const auto& r : rows) {
        screen::sharp_scaler scaler;
        scaler.prepare(r.src_w, r.src_h, screen::plan_scaling(r.src_w, r.src_h, r.out_w, r.out_h));
        EXPECT_EQ(scaler.width(), r.w) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(scaler.height(), r.h) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(scaler.repeat_x(), r.repeat_x) << r.out_w << "x" << r.out_h;
        EXPECT_EQ(scaler.repeat_y(), r.repeat_y) << r.out_w << "x" << r.out_h;
    }
}

TEST(sharp_scaler, remaking_the_changed_rows_gives_the_image_of_the_whole_new_picture) {
    struct row {
        int out_w, out_h, first, last;
    };
    // A band in the middle, the top and bottom rows, a single row.
    for (const row r : {row{960, 720, 150, 166}, row{1920, 1080, 0, 3}, row{1920, 1080, 197, 200},
                        row{2880, 2160, 77, 78}}) {
        auto picture = busy_picture(320, 200);
        scaled s;
        scale_all(s, picture, 320, 200, r.out_w, r.out_h);
        const auto before = s.image;
        const auto band = busy_picture(320, 200, 7);
        for (int y = r.first; y < r.last; ++y)
            for (int x = 0; x < 320; ++x) picture[static_cast<size_t>(y) * 320 + x] = band[static_cast<size_t>(y) * 320 + x];
        const auto remade = s.scaler.scale(picture.data(), {r.first, r.last}, s.image.data());

        scaled fresh;
        scale_all(fresh, picture, 320, 200, r.out_w, r.out_h);
        EXPECT_EQ(s.image, fresh.image) << r.out_w << "x" << r.out_h << " rows " << r.first << "-" << r.last;
        // The rows it says it remade hold every change, and not many more.
        for (int y = 0; y < s.scaler.height(); ++y) {
            const bool differs = !std::equal(&before[static_cast<size_t>(y) * s.scaler.width()],
                                             &before[static_cast<size_t>(y + 1) * s.scaler.width()],
                                             &s.image[static_cast<size_t>(y) * s.scaler.width()]);
            if (differs) {
                EXPECT_TRUE(y >= remade.first && y < remade.last) << "row " << y;
            }
        }
        EXPECT_LE(remade.last - remade.first,
                  (r.last - r.first + 2) * s.scaler.height() / 200 + 2);
    }
}

TEST(sharp_scaler, makes_the_whole_image_the_first_time_whatever_rows_it_is_given) {
    const auto picture = busy_picture(320, 200);
    scaled full;
    scale_all(full, picture, 320, 200, 1920, 1080);
    screen::sharp_scaler scaler;
    scaler.prepare(320, 200, full.plan);
    std::vector<uint32_t> image(full.image.size(), 0);
    const auto remade = scaler.scale(picture.data(), {100, 101}, image.data());
    EXPECT_EQ(remade.first, 0);
    EXPECT_EQ(remade.last, scaler.height());
    EXPECT_EQ(image, full.image);
}

TEST(sharp_scaler, blends_each_channel_on_its_own_and_rounds) {
    struct row {
        uint32_t a, b;
        int weight;
        uint32_t want;
    };
    for (const row r : {row{0x123456, 0xABCDEF, 0, 0x123456}, row{0x123456, 0xABCDEF, 256, 0xABCDEF},
                        row{0x000000, 0xFFFFFF, 128, 0x808080}, row{0xFF00FF, 0x00FF00, 64, 0xBF40BF},
                        row{0xFFFFFF, 0xFFFFFF, 77, 0xFFFFFF}, row{0x010203, 0x000000, 128, 0x010102}}) {
        EXPECT_EQ(screen::blend(r.a, r.b, r.weight), r.want) << std::hex << r.a << " " << r.b << " " << r.weight;
    }
}

// Each image pixel is blend() across, then blend() down, of the pixels its
// taps name: to the bit, however many pixels are worked at once.
TEST(sharp_scaler, image_is_blend_across_then_down_of_its_taps) {
    struct row {
        int src_w, src_h, out_w, out_h;
    };
    for (const row r : {row{320, 200, 960, 720}, row{320, 200, 1920, 1080}, row{720, 400, 960, 720}}) {
        const auto src = busy_picture(r.src_w, r.src_h, 3);
        scaled s;
        scale_all(s, src, r.src_w, r.src_h, r.out_w, r.out_h);
        const auto& tx = s.scaler.taps_x();
        const auto& ty = s.scaler.taps_y();
        const auto across = [&](int y, const screen::axis_tap& t) {
            const uint32_t* line = &src[static_cast<size_t>(y) * r.src_w];
            return screen::blend(line[t.first], line[t.second], t.weight);
        };
        int wrong = 0;
        for (size_t y = 0; y < ty.size(); ++y)
            for (size_t x = 0; x < tx.size(); ++x) {
                const uint32_t want = screen::blend(across(ty[y].first, tx[x]), across(ty[y].second, tx[x]), ty[y].weight);
                wrong += s.image[y * tx.size() + x] != want;
            }
        EXPECT_EQ(wrong, 0) << r.src_w << "x" << r.src_h << " to " << r.out_w << "x" << r.out_h;
    }
}

// Every pixel repeated, for the repeats the window uses and others, and
// for widths that do not end on a whole group of four.
TEST(sharp_scaler, widening_a_row_repeats_every_pixel) {
    for (const int repeat : {1, 2, 3, 4, 5, 9})
        for (const int w : {1, 3, 4, 7, 320, 321}) {
            const auto from = busy_picture(w, 1, static_cast<uint32_t>(w));
            std::vector<uint32_t> to(static_cast<size_t>(w * repeat) + 1, 0xDEADBEEF);
            screen::widen_row(from.data(), w, repeat, to.data());
            for (int x = 0; x < w * repeat; ++x)
                ASSERT_EQ(to[static_cast<size_t>(x)], from[static_cast<size_t>(x / repeat)]) << repeat << " " << w << " " << x;
            EXPECT_EQ(to.back(), 0xDEADBEEF) << "written past the row: " << repeat << " " << w;
        }
}

}  // namespace

// The plan is made again, and the whole picture taken, only when the
// picture's size or the output's changes or the output was lost; between
// those, only the rows that changed are remade, and the image is the
// one scaled whole from the new picture.
TEST(scaled_picture, plans_anew_only_for_a_new_size_and_remakes_only_the_changed_rows) {
    screen::scaled_picture picture;
    std::vector<uint32_t> src = busy_picture(320, 200), image;
    ASSERT_TRUE(picture.fit(320, 200, 1366, 768));
    EXPECT_EQ(picture.pending().hull(), (screen::row_range{0, 200}));
    image.assign(static_cast<size_t>(picture.width()) * picture.height(), 0);
    EXPECT_EQ(picture.scale(src.data(), image.data()), (screen::row_range{0, picture.height()}));
    EXPECT_TRUE(picture.pending().empty());
    EXPECT_FALSE(picture.fit(320, 200, 1366, 768));
    EXPECT_EQ(picture.scale(src.data(), image.data()), screen::row_range{}) << "nothing pending";

    const std::vector<uint32_t> other = busy_picture(320, 200, 7);
    std::copy_n(other.begin() + 50 * 320, 4 * 320, src.begin() + 50 * 320);
    std::copy_n(other.begin() + 120 * 320, 320, src.begin() + 120 * 320);
    const screen::row_range changed[] = {{50, 54}, {120, 121}};
    picture.changed(changed);
    const screen::row_range rows = picture.scale(src.data(), image.data());
    EXPECT_LE(rows.first, picture.scaler().image_rows({50, 54}).first);
    EXPECT_GE(rows.last, picture.scaler().image_rows({120, 121}).last);
    EXPECT_LT(rows.last - rows.first, picture.height()) << "only the rows between the changes";
    scaled whole;
    scale_all(whole, src, 320, 200, 1366, 768);
    EXPECT_EQ(image, whole.image);

    struct row {
        const char* what;
        int src_w, src_h, out_w, out_h;
        bool lost;
    };
    for (const row r : {row{"the output resized", 320, 200, 960, 720, false},
                        row{"the picture resized", 720, 400, 960, 720, false},
                        row{"the output lost", 720, 400, 960, 720, true}}) {
        SCOPED_TRACE(r.what);
        if (r.lost) picture.refit();
        EXPECT_TRUE(picture.fit(r.src_w, r.src_h, r.out_w, r.out_h));
        EXPECT_EQ(picture.pending().hull(), (screen::row_range{0, r.src_h}));
        EXPECT_FALSE(picture.fit(r.src_w, r.src_h, r.out_w, r.out_h));
    }
}
