// The committed picture file is what the painter paints today, and the
// build compiled that file in unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/png_file.h"
#include "painting.h"
#include "pc/scan_out.h"
#include "picture_access.h"

namespace {

const painter::painting& painted() {
    static painter::painting art;
    static bool done = false;
    if (!done) painter::paint(art);
    done = true;
    return art;
}

png_file::indexed_image committed() {
    png_file::indexed_image image;
    std::string error;
    EXPECT_TRUE(png_file::read_indexed(std::string(VORLANMERE_SOURCE_DIR) + "/assets/boards/vorlanmere/picture.png", image, error))
        << error;
    return image;
}

TEST(picture_painter, committed_png_is_what_the_painter_paints) {
    const png_file::indexed_image image = committed();
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(std::memcmp(image.pixels.data(), painted().pixels, 64000), 0)
        << "repaint with: cmake --build <build> --target paint_picture";
    for (int i = 0; i < 768; ++i) {
        ASSERT_EQ(image.palette[i], pc::expand_6_to_8(painted().palette[i])) << "palette byte " << i;
    }
}

TEST(picture_painter, palette_bytes_give_back_their_levels) {
    for (int level = 0; level < 64; ++level) {
        EXPECT_EQ(pc::narrow_8_to_6(pc::expand_6_to_8(static_cast<uint8_t>(level))), level);
    }
    EXPECT_EQ(pc::expand_6_to_8(63), 255);
    EXPECT_EQ(pc::expand_6_to_8(0), 0);
}

// The DAC keeps six bits of a level: the painter's levels must fit them
// (the board's checker refuses a picture whose palette bytes are not
// widened levels: tests/board).
TEST(picture_painter, every_painted_level_is_six_bit) {
    for (int i = 0; i < 768; ++i) EXPECT_LE(painted().palette[i], 63) << "palette byte " << i;
}

TEST(picture_painter, compiled_in_picture_is_the_painting) {
    EXPECT_EQ(std::memcmp(picture, painted().pixels, 64000), 0);
    EXPECT_EQ(std::memcmp(picture_palette, painted().palette, 768), 0);
}

TEST(picture_painter, enlarged_view_is_four_times_in_the_monitors_shape) {
    const png_file::indexed_image view = painter::enlarged_view(painted());
    ASSERT_EQ(view.width, 1280);
    ASSERT_EQ(view.height, 960);
    for (int y = 0; y < 200; ++y) {
        const int view_y = (24 * y + 4) / 5;  // the first view row that shows picture row y
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(view.pixels[view_y * 1280 + 4 * x + 3], painted().pixels[y * 320 + x]) << x << ", " << y;
        }
    }
}

}  // namespace
