// The committed picture file is what the painter paints today, and the
// build compiled that file in unchanged.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "base/png_file.h"
#include "painting.h"
#include "picture_access.h"

namespace {

// Paints the picture once in a process and holds the forms it is kept in against that painting:
// the committed PNG, the compiled-in arrays and the enlarged view. The first call of painted()
// paints and later calls return the same object, so a test must not change it; the converter test
// alters a PNG image made from it instead. Pixels are compared byte for byte. The painting's
// palette holds six-bit levels and the PNG's eight-bit ones, so levels are widened before those
// two are compared.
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
    // An ASSERT would have to return from here without an image, which only a void function can
    // do, so a failed read is recorded and the test goes on.
    EXPECT_TRUE(png_file::read_indexed(std::string(VORLANMERE_SOURCE_DIR) + "/assets/boards/vorlanmere/picture.png", image, error))
        << error;
    return image;
}

TEST(picture_painter, committed_png_is_what_the_painter_paints) {
    const png_file::indexed_image image = committed();
    // The size is settled first, because the memcmp below reads 64000 bytes (320 x 200) whatever
    // the image holds.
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

// The DAC keeps six bits of a level: the painter's levels must fit them,
// and the converter must refuse a file whose palette bytes are not
// widened levels rather than compile in the top six bits of them.
TEST(picture_painter, every_painted_level_is_six_bit) {
    for (int i = 0; i < 768; ++i) EXPECT_LE(painted().palette[i], 63) << "palette byte " << i;
}

struct converter_case {
    const char* what;
    int palette_byte;   // palette byte 100 in the file
    int status;
    const char* message;
};

class picture_converter : public testing::TestWithParam<converter_case> {};

TEST_P(picture_converter, takes_widened_levels_only) {
    const converter_case& c = GetParam();
    const std::string dir = testing::TempDir();
    // The palette byte is part of the file names, so the two cases can run at the same time
    // without sharing files.
    const std::string png = dir + "/converter-" + std::to_string(c.palette_byte) + ".png";
    const std::string out = dir + "/converter-" + std::to_string(c.palette_byte) + ".cpp";
    const std::string log = out + ".log";
    png_file::indexed_image image = painter::as_png_image(painted());
    // Byte 100 is the middle component of entry 33 (3 * 33 + 1). 0x82 and 0x80 have the same top
    // six bits, 32, and differ only in the low two, which widening fills in; a converter that just
    // dropped those bits would take both.
    image.palette[100] = static_cast<uint8_t>(c.palette_byte);
    std::string error;
    ASSERT_TRUE(png_file::write_indexed(png, image, error)) << error;
    const std::string command = std::string(PNG_TO_ARRAY) + " '" + png + "' '" + out + "' 2>'" + log + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.what;
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    std::string expected = c.message;
    // The path is known only at run time, so the table writes <png> for it. A message without the
    // mark, such as the empty one, is compared as it stands.
    if (const size_t at = expected.find("<png>"); at != std::string::npos) expected.replace(at, 5, png);
    EXPECT_EQ(said, expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(palette_bytes, picture_converter,
                         testing::Values(converter_case{"a widened level", 0x82, 0, ""},
                                         converter_case{"the top six bits alone", 0x80, 1,
                                                        "png_to_array: <png>: a palette component is not a "
                                                        "widened 6-bit level\n"}),
                         [](const auto& test) { return "byte_" + std::to_string(test.param.palette_byte); });

TEST(picture_painter, compiled_in_picture_is_the_painting) {
    EXPECT_EQ(std::memcmp(picture, painted().pixels, 64000), 0);
    EXPECT_EQ(std::memcmp(picture_palette, painted().palette, 768), 0);
}

TEST(picture_painter, enlarged_view_is_four_times_in_the_monitors_shape) {
    const png_file::indexed_image view = painter::enlarged_view(painted());
    ASSERT_EQ(view.width, 1280);
    ASSERT_EQ(view.height, 960);
    for (int y = 0; y < 200; ++y) {
        // 960 view rows for 200 picture rows is 4.8 each, and this is 24 * y / 5 rounded up: row 1
        // starts at 28 / 5 = 5, row 199 at 4780 / 5 = 956.
        const int view_y = (24 * y + 4) / 5;  // the first view row that shows picture row y
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(view.pixels[view_y * 1280 + 4 * x + 3], painted().pixels[y * 320 + x]) << x << ", " << y;
        }
    }
}

}  // namespace
