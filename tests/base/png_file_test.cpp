// PNG files: what a failure leaves on disk and says, and palette pictures
// read back as they were written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "../file_folder.h"
#include "base/png_file.h"

namespace {

struct png_file_test : file_test::fresh_folder {};

// Sets one RGB pixel whatever the width, which is enough here because the picture it is passed
// with is refused.
void grey_rows(int, uint8_t* row) { std::fill(row, row + 3, uint8_t{0x80}); }

// libpng refuses a picture wider than it allows; its reason comes back
// and its own printing is kept off standard error.
TEST_F(png_file_test, a_failed_write_keeps_the_old_file_and_says_why_once) {
    const std::string keep = path("keep.png");
    std::ofstream(keep) << "the user's own";
    std::string error;
    testing::internal::CaptureStderr();
    // By default libpng takes at most a million pixels in width, so this one fails over its
    // header.
    const bool written = png_file::write(keep, {2'000'001, 1, {}}, grey_rows, error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(written);
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with the file's name. The rest is libpng's wording, of which only the chunk name is
    // expected.
    EXPECT_EQ(error.rfind(keep + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("IHDR"), std::string::npos) << "libpng's reason: " << error;
    EXPECT_EQ(contents(keep), "the user's own");
    EXPECT_EQ(files(), 1) << "no temporary file left";
}

// /dev/full opens like any device but fails each write with ENOSPC, so the error arises while the
// data goes out and not at the opening. Replacing the name by renaming a finished file over it
// would leave a plain file there, which the last check would notice.
TEST_F(png_file_test, a_full_device_gives_the_systems_reason_and_stays_a_device) {
    struct stat before {};
    if (stat("/dev/full", &before) != 0) GTEST_SKIP() << "no /dev/full here";
    const uint32_t pixels[4] = {};
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(png_file::write_rgb("/dev/full", 2, 2, pixels, error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, "/dev/full: No space left on device");
    struct stat after {};
    ASSERT_EQ(stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
}

TEST_F(png_file_test, unwritable_names_are_refused_with_their_reason) {
    const uint32_t pixels[1] = {};
    std::string error;
    EXPECT_FALSE(png_file::write_rgb(dir.string(), 1, 1, pixels, error));
    EXPECT_EQ(error, dir.string() + ": is a directory");
    EXPECT_FALSE(png_file::write_rgb(path("missing/x.png"), 1, 1, pixels, error));
    EXPECT_EQ(error, path("missing/x.png") + ": No such file or directory");
    // The refused writes leave no temporary file behind either.
    EXPECT_EQ(files(), 0);
}

TEST_F(png_file_test, a_palette_picture_reads_back_as_written) {
    png_file::indexed_image picture;
    picture.width = 3;
    picture.height = 2;
    // Indexes 254 and 255 make the picture depend on the far end of the palette as well as its
    // start.
    picture.pixels = {0, 1, 2, 255, 254, 7};
    // 256 entries of three bytes. The cast wraps the product modulo 256, so byte 37 is 259 - 256 =
    // 3; neighbouring bytes always differ, and swapped components or shifted entries would show.
    for (int i = 0; i < 768; ++i) picture.palette.push_back(static_cast<uint8_t>(i * 7));
    std::string error;
    ASSERT_TRUE(png_file::write_indexed(path("p.png"), picture, error)) << error;
    png_file::indexed_image back;
    ASSERT_TRUE(png_file::read_indexed(path("p.png"), back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, picture.pixels);
    EXPECT_EQ(back.palette, picture.palette);
}

// The recorder's frames use few colours: a short palette reads back padded
// with black.
TEST_F(png_file_test, a_short_palette_reads_back_padded_with_black) {
    const uint32_t colours[2] = {0x102030, 0xFFFFFF};
    std::string error;
    // With a palette the row callback gives one index per pixel, not three colour bytes. The
    // indexes run 1, 0 so that a reversed row would be noticed.
    ASSERT_TRUE(png_file::write(path("short.png"), {2, 1, colours}, [](int, uint8_t* row) { row[0] = 1, row[1] = 0; },
                                error))
        << error;
    png_file::indexed_image back;
    ASSERT_TRUE(png_file::read_indexed(path("short.png"), back, error)) << error;
    EXPECT_EQ(back.pixels, (std::vector<uint8_t>{1, 0}));
    // Each colour is unpacked as red, green, blue: 0x102030 fills bytes 0 to 2 and white bytes 3
    // to 5. Byte 6 is therefore the first of the padding, and byte 767 the last of the full 256
    // entries.
    EXPECT_EQ(back.palette[0], 0x10);
    EXPECT_EQ(back.palette[5], 0xFF);
    EXPECT_EQ(back.palette[6], 0);
    EXPECT_EQ(back.palette[767], 0);
}

TEST_F(png_file_test, reading_what_is_not_a_palette_png_says_which_file_and_why) {
    const std::string text = path("text.png");
    std::ofstream(text) << "not a picture at all";
    const uint32_t pixels[1] = {0xFF0000};
    std::string error;
    // A valid PNG of the wrong kind, so that the refusal further down is about its colour type and
    // not about a damaged file.
    ASSERT_TRUE(png_file::write_rgb(path("rgb.png"), 1, 1, pixels, error)) << error;
    png_file::indexed_image back;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(png_file::read_indexed(text, back, error));
    // For the text file only the leading name is fixed, while the two cases after it expect the
    // whole message. One capture spans all three reads, so none of them may print to standard
    // error.
    EXPECT_EQ(error.rfind(text + ": ", 0), 0u) << error;
    EXPECT_FALSE(png_file::read_indexed(path("rgb.png"), back, error));
    EXPECT_EQ(error, path("rgb.png") + ": not an 8-bit palette PNG without interlacing");
    EXPECT_FALSE(png_file::read_indexed(path("none.png"), back, error));
    EXPECT_EQ(error, path("none.png") + ": No such file or directory");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
