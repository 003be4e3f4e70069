// What of an image the picture shows: the middle by default, the part the
// sysop crops, the point it keeps in the middle; a note when fine detail
// falls under the banner's band; the preview as the monitor shows it.
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <limits>
#include <string>

#include "kit/image_file.h"
#include "kit/picture_import.h"
#include "kit/preview.h"

namespace {

using kit::framing;

// An even grey with no detail, so notes about fine detail can come only from what a test draws on
// it. The cast keeps the product from overflowing an int.
kit::rgb_image flat_image(int width, int height) {
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 90)};
}

struct framing_case {
    const char* name;
    int width, height;
    kit::framing choice;
    kit::frame want;
};

// The frame is the largest 4:3 area that fits: 600 rows allow 800 columns, and (1600 - 800) / 2
// puts the left edge at 400. It need not fall on whole pixels, as with the top at 387.5. A focus
// means the middle of its pixel, so 700 gives 700.5 - 400 = 300.5. The frame is then pushed back
// inside the image or crop: a focus at 1990 would start it at 1590.5, but 2000 - 800 holds it at
// 1200.
const framing_case framing_cases[] = {
    {"wide_keeps_the_middle", 1600, 600, {}, {400, 0, 800, 600}},
    {"tall_keeps_the_middle", 300, 1000, {}, {0, 387.5, 300, 225}},
    {"crop_of_the_screen_shape_is_kept_whole", 1600, 600, {framing::area{100, 50, 400, 300}, {}}, {100, 50, 400, 300}},
    {"crop_wider_keeps_its_middle", 1600, 600, {framing::area{0, 0, 1000, 300}, {}}, {300, 0, 400, 300}},
    {"focus_centres_the_frame", 1600, 600, {{}, framing::point{700, 10}}, {300.5, 0, 800, 600}},
    {"focus_near_an_edge_keeps_inside", 1600, 600, {{}, framing::point{30, 300}}, {0, 0, 800, 600}},
    {"focus_within_a_crop", 2000, 2000, {framing::area{0, 0, 2000, 600}, framing::point{1990, 100}},
     {1200, 0, 800, 600}},
};

// googletest finds this by its argument's type and shows the name when a case fails, instead of
// the raw bytes of the struct.
void PrintTo(const framing_case& c, std::ostream* out) { *out << c.name; }

// In this file the plain name frame_of means this class, so the function under test is called as
// kit::frame_of.
class frame_of : public testing::TestWithParam<framing_case> {};

TEST_P(frame_of, keeps_what_was_chosen) {
    const framing_case& c = GetParam();
    kit::frame f{};
    std::string error;
    ASSERT_TRUE(kit::frame_of(c.width, c.height, c.choice, f, error)) << error;
    EXPECT_DOUBLE_EQ(f.left, c.want.left);
    EXPECT_DOUBLE_EQ(f.top, c.want.top);
    EXPECT_DOUBLE_EQ(f.width, c.want.width);
    EXPECT_DOUBLE_EQ(f.height, c.want.height);
}

// The names become parts of test names, where googletest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(images, frame_of, testing::ValuesIn(framing_cases),
                         [](const testing::TestParamInfo<framing_case>& p) { return std::string(p.param.name); });

TEST(frame_of, a_crop_or_focus_outside_the_image_is_refused) {
    kit::frame f{};
    std::string error;
    // The crop starts inside the image but ends at column 900 of 800.
    EXPECT_FALSE(kit::frame_of(800, 600, {framing::area{700, 0, 200, 100}, {}}, f, error));
    EXPECT_NE(error.find("not inside the image, which is 800 x 600"), std::string::npos) << error;
    // Column 500 is inside the image but outside the 400 columns of the crop, and the crop is what
    // counts.
    EXPECT_FALSE(kit::frame_of(800, 600, {framing::area{0, 0, 400, 300}, framing::point{500, 10}}, f, error));
    EXPECT_NE(error.find("not inside the crop"), std::string::npos) << error;
}

// Stripes of a pixel across the image's rows that become the band, and
// nothing elsewhere; and the same stripes lower down.
std::vector<std::string> notes_for_stripes_at(int first_row) {
    // 640 x 480 is 4:3 already, so the frame is the whole image and one picture pixel covers 2
    // columns and 2.4 rows. Stripes two columns wide are therefore one picture pixel wide and
    // survive the scaling.
    kit::rgb_image image = flat_image(640, 480);
    for (int y = first_row; y < first_row + 19; ++y)
        for (int x = 0; x < 640; ++x)
            for (int c = 0; c < 3; ++c) image.pixels[(static_cast<size_t>(y) * 640 + x) * 3 + c] = (x / 2) % 2 ? 250 : 10;
    kit::frame f{};
    std::string error;
    EXPECT_TRUE(kit::frame_of(image.width, image.height, {}, f, error));
    png_file::indexed_image picture;
    std::vector<std::string> notes;
    EXPECT_TRUE(kit::make_picture(image, f, picture, notes, error)) << error;
    return notes;
}

TEST(make_picture, tells_when_fine_detail_falls_under_the_band) {
    const std::vector<std::string> under = notes_for_stripes_at(46);  // picture rows 19-26 are image rows 45.6-64.8
    ASSERT_EQ(under.size(), 1u);
    EXPECT_NE(under[0].find("fine detail falls under the band of rows 19-26 (the image's rows 46-64)"),
              std::string::npos)
        << under[0];
    // Image rows 300 to 318 become picture rows 125 to 132, well away from the band.
    EXPECT_TRUE(notes_for_stripes_at(300).empty());
}

TEST(make_picture, tells_when_it_scales_up) {
    kit::frame f{};
    std::string error;
    const kit::rgb_image tiny = flat_image(1, 1);
    // The 4:3 frame of a single pixel is 1 x 0.75, a height below one pixel that make_picture must
    // still take.
    ASSERT_TRUE(kit::frame_of(tiny.width, tiny.height, {}, f, error));
    png_file::indexed_image picture;
    std::vector<std::string> notes;
    ASSERT_TRUE(kit::make_picture(tiny, f, picture, notes, error)) << error;
    ASSERT_EQ(notes.size(), 1u);
    // rfind from position 0 finds the text only at the very start of the note.
    EXPECT_EQ(notes[0].rfind("scaled up from 1 x 1 pixels", 0), 0u) << notes[0];
}

// The import's frame comes from the page's module too, from numbers a
// script gives: any frame that is not inside the image is refused before
// a pixel is read, and one at its very edges is taken.
TEST(make_picture, makes_nothing_of_a_frame_not_inside_the_image) {
    const kit::rgb_image image = flat_image(64, 48);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // Frames that touch the edge are inside: 63 + 1 is 64. The negative height ends at row 5,
    // within the image, so only a check of the sign refuses it. Comparisons with NaN are false, so
    // a check must ask whether the frame is inside; asking whether it is outside would let NaN
    // through.
    const struct {
        const char* name;
        kit::frame f;
        bool made;
    } cases[] = {
        {"the whole image", {0, 0, 64, 48}, true},
        {"a corner pixel", {63, 47, 1, 1}, true},
        {"left and above", {-100, -100, 64, 48}, false},
        {"far left", {-2000, 0, 64, 48}, false},
        {"past the right edge", {1, 0, 64, 48}, false},
        {"past the bottom", {0, 40, 10, 10}, false},
        {"huge", {0, 0, 1e300, 1e300}, false},
        {"huge offset", {1e300, 0, 1, 1}, false},
        {"no width", {0, 0, 0, 48}, false},
        {"negative height", {0, 10, 10, -5}, false},
        {"infinite width", {0, 0, inf, 48}, false},
        {"infinite left", {-inf, 0, 10, 10}, false},
        {"not a number", {nan, 0, 10, 10}, false},
        {"height not a number", {0, 0, 10, nan}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        png_file::indexed_image picture;
        std::vector<std::string> notes;
        std::string error;
        EXPECT_EQ(kit::make_picture(image, c.f, picture, notes, error), c.made) << error;
        if (!c.made) {
            EXPECT_NE(error.find("is not inside the image, which is 64 x 48 pixels"), std::string::npos) << error;
            EXPECT_TRUE(picture.pixels.empty());
        }
    }
}

TEST(image_size, no_pixels_and_too_many_are_refused) {
    // says also gives the expected outcome: a case without a message must be accepted. The limit
    // is inclusive, as 10000 x 10000 is taken and 10001 x 10000 is not.
    const struct {
        long long width, height;
        const char* says;
    } cases[] = {
        {-5, 10, "is -5 x 10 pixels, which is no image's size"},
        {0, 0, "is 0 x 0 pixels, which is no image's size"},
        {10, -1, "is 10 x -1 pixels"},
        {10001, 10000, "more than the 100 million the kit imports"},
        {10000, 10000, ""},
        {1, 1, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(kit::small_enough(c.width, c.height, error), !*c.says) << c.width << " x " << c.height;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(preview, shows_the_picture_at_4_3_with_the_band_marked) {
    // No palette entry has any red, so red in the preview can come only from the band's marks.
    png_file::indexed_image picture{320, 200, std::vector<uint8_t>(64000, 1), std::vector<uint8_t>(768, 0)};
    picture.palette[3 * 1 + 2] = 200;  // entry 1 blue
    picture.palette[3 * 2 + 1] = 200;  // entry 2 green
    picture.pixels[199 * 320 + 319] = 2;
    const std::string path = (std::filesystem::path(KIT_WORK_DIR) / "preview.png").string();
    std::string error;
    ASSERT_TRUE(kit::write_preview(path, picture, error)) << error;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()));
    // Set after the begin call, which fills in the file's own format; the buffer's size on the
    // next line depends on it and on the width and height just read.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(png.width, 640u);
    ASSERT_EQ(png.height, 480u);
    // The row length of 640 is fixed here, so the size assertions have to come first.
    const auto pixel = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * 640 + x) * 3]; };
    // The bottom right picture pixel is two across and two (or three) down.
    EXPECT_EQ(pixel(638, 479)[1], 200);
    EXPECT_EQ(pixel(637, 479)[1], 0);
    // 480 rows for 200 make 2.4 each: picture row 199 starts at 477.6 and takes preview rows 478
    // and 479, while 477 still belongs to row 198.
    EXPECT_EQ(pixel(638, 478)[1], 200);
    EXPECT_EQ(pixel(638, 477)[1], 0);
    // Red dashes on the rows just above row 19 (from preview row 46) and
    // just below row 26 (to 64).
    for (int y : {45, 65}) EXPECT_GT(pixel(0, y)[0], 200) << "row " << y;
    for (int y : {44, 46, 64, 66}) EXPECT_EQ(pixel(0, y)[0], 0) << "row " << y;
}

}  // namespace
