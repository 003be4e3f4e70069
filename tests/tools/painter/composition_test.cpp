// How the picture is composed for the banner and the palette animation:
// the sky's rows, the dark band, the edge column and the entries it keeps
// clear of.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "picture_access.h"

namespace {

bool is_sky(uint8_t colour) { return colour >= 64 && colour <= 159; }

// The sky colour of row y: every sky pixel of a row has one colour, which
// the test finds rather than assumes.
int sky_of_row(int y) {
    int found = -1;
    for (int x = 0; x < 320; ++x) {
        const uint8_t colour = pixel_at(x, y);
        if (!is_sky(colour)) continue;
        if (found >= 0 && colour != found) {
            ADD_FAILURE() << "row " << y << " has sky colours " << found << " and " << int{colour};
        }
        found = colour;
    }
    return found;
}

TEST(picture_composition, sky_rows_follow_the_strip_and_the_gradient) {
    int sky[200];
    for (int y = 0; y < 200; ++y) {
        sky[y] = sky_of_row(y);
        ASSERT_GE(sky[y], 0) << "row " << y << " shows no sky";
    }
    EXPECT_EQ(sky[0], 159);
    EXPECT_EQ(sky[12], 152);
    for (int y = 1; y <= 12; ++y) {
        EXPECT_LE(sky[y], sky[y - 1]) << "row " << y;
        EXPECT_LE(sky[y - 1] - sky[y], 1) << "row " << y;
    }
    for (int y = 13; y <= 33; ++y) EXPECT_EQ(sky[y], 158) << "row " << y;
    EXPECT_EQ(sky[34], 139);
    for (int y = 35; y < 200; ++y) {
        EXPECT_LE(sky[y], sky[y - 1]) << "row " << y;
        EXPECT_LE(sky[y - 1] - sky[y], 1) << "row " << y;
    }
    EXPECT_GT(sky[186], 64);
    for (int y = 187; y < 200; ++y) EXPECT_EQ(sky[y], 64) << "row " << y;
}

TEST(picture_composition, band_shows_only_dark_greys_outlines_mouths_and_strip) {
    const std::set<int> allowed = {0, 8, 28, 29, 30, 31, 158};
    std::set<int> seen;
    for (int y = 19; y <= 26; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int colour = pixel_at(x, y);
            seen.insert(colour);
            EXPECT_TRUE(allowed.count(colour)) << "colour " << colour << " at (" << x << ", " << y << ")";
        }
    }
    // The first row of faces does cross the band, in its greys.
    EXPECT_TRUE(seen.count(28) || seen.count(29));
    EXPECT_TRUE(seen.count(8));
}

// The banner's row colours must stand out on the band: each is half as
// bright again as the brightest colour in the band (brightness weighted as
// the eye weighs red, green and blue).
TEST(picture_composition, banner_colours_outshine_the_band) {
    auto light = [](int index) {
        const dac_colour c = palette_entry(index);
        return 30 * c.red + 59 * c.green + 11 * c.blue;
    };
    int band_brightest = 0;
    for (int y = 19; y <= 26; ++y) {
        for (int x = 0; x < 320; ++x) band_brightest = std::max(band_brightest, light(pixel_at(x, y)));
    }
    for (int row = 0; row < 8; ++row) EXPECT_LT(3 * band_brightest, 2 * light(160 + 10 * row)) << "glyph row " << row;
}

TEST(picture_composition, rightmost_column_is_colour_zero) {
    for (int y = 0; y < 200; ++y) EXPECT_EQ(pixel_at(319, y), 0) << "row " << y;
}

TEST(picture_composition, unused_entries_are_unused) {
    int count[256] = {};
    for (int i = 0; i < 64000; ++i) ++count[picture[i]];
    for (int index = 58; index <= 63; ++index) EXPECT_EQ(count[index], 0) << "entry " << index;
    for (int index : {1, 2, 3, 5, 7, 9, 10, 11, 13, 14, 15}) EXPECT_EQ(count[index], 0) << "entry " << index;
}

// 4, 6 and 12 are a few pixels of the wound: each sits next to the red
// ramp, and there are only a handful of them.
TEST(picture_composition, wound_colours_are_a_few_pixels_in_the_red) {
    int total = 0;
    for (int y = 1; y < 199; ++y) {
        for (int x = 1; x < 319; ++x) {
            const uint8_t colour = pixel_at(x, y);
            if (colour != 4 && colour != 6 && colour != 12) continue;
            ++total;
            bool by_red = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const uint8_t next = pixel_at(x + dx, y + dy);
                    by_red = by_red || (next >= 32 && next <= 47);
                }
            }
            EXPECT_TRUE(by_red) << "colour " << int{colour} << " at (" << x << ", " << y << ")";
        }
    }
    EXPECT_GE(total, 3);
    EXPECT_LE(total, 16);
}

TEST(picture_composition, every_part_is_there) {
    int count[256] = {};
    for (int i = 0; i < 64000; ++i) ++count[picture[i]];
    int yellow = 0, red = 0;
    for (int index = 160; index <= 254; ++index) yellow += count[index];
    for (int index = 32; index <= 47; ++index) red += count[index];
    EXPECT_GT(yellow, 20000);  // the faces
    EXPECT_GT(red, 100);       // the wound and the signature
    for (int index : {4, 6, 12}) EXPECT_GT(count[index], 0) << "entry " << index;
    int red_lower_right = 0;
    for (int y = 180; y < 200; ++y) {
        for (int x = 260; x < 320; ++x) red_lower_right += pixel_at(x, y) >= 32 && pixel_at(x, y) <= 47;
    }
    EXPECT_GT(red_lower_right, 40);  // the signature
}

}  // namespace
