// The committed picture file is what the painter paints today, and the
// build compiled that file in unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "indexed_png.h"
#include "painting.h"
#include "picture_access.h"

namespace {

const painter::painting& painted() {
    static painter::painting art;
    static bool done = false;
    if (!done) painter::paint(art);
    done = true;
    return art;
}

indexed_png::image committed() {
    indexed_png::image image;
    std::string error;
    EXPECT_TRUE(indexed_png::read(std::string(VORLANMERE_SOURCE_DIR) + "/assets/boards/vorlanmere/picture.png", image, error)) << error;
    return image;
}

TEST(PicturePainter, CommittedPngIsWhatThePainterPaints) {
    const indexed_png::image image = committed();
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(std::memcmp(image.pixels.data(), painted().pixels, 64000), 0)
        << "repaint with: cmake --build <build> --target paint_picture";
    for (int i = 0; i < 768; ++i) {
        ASSERT_EQ(image.palette[i], indexed_png::widen_level(painted().palette[i])) << "palette byte " << i;
    }
}

TEST(PicturePainter, PaletteBytesGiveBackTheirLevels) {
    for (int level = 0; level < 64; ++level) {
        EXPECT_EQ(indexed_png::narrow_level(indexed_png::widen_level(static_cast<uint8_t>(level))), level);
    }
    EXPECT_EQ(indexed_png::widen_level(63), 255);
    EXPECT_EQ(indexed_png::widen_level(0), 0);
}

TEST(PicturePainter, CompiledInPictureIsThePainting) {
    EXPECT_EQ(std::memcmp(picture, painted().pixels, 64000), 0);
    EXPECT_EQ(std::memcmp(picture_palette, painted().palette, 768), 0);
}

TEST(PicturePainter, EnlargedViewIsFourTimesInTheMonitorsShape) {
    const indexed_png::image view = painter::enlarged_view(painted());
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
