// The board as a value: the one loading of a folder gives what the build
// compiles in, a board's image comes back as the same board and nothing
// but a whole image is taken, and a board played is what the advert's
// arrays then hold.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "advert/closing_screen.h"
#include "board/board_image.h"
#include "board/played_board.h"
#include "board_names.h"
#include "display/display.h"
#include "effects/banner.h"

namespace {

const std::string vorlanmere_folder = std::string(VORLANMERE_SOURCE_DIR) + "/assets/boards/vorlanmere";

// Loads the folder afresh at each call, so a test may change its board without touching another's.
// A function that returns a value cannot use ASSERT_TRUE, so a failed load is recorded as a
// failure and the caller still gets a board, not a null pointer.
std::unique_ptr<board::board> vorlanmere() {
    auto b = std::make_unique<board::board>();
    board::report r;
    EXPECT_TRUE(board::load_board(vorlanmere_folder, *b, r));
    return b;
}

// Compares field by field, so a field added to the board has to be added here too, or its loss in
// an image would go unseen.
bool same_board(const board::board& a, const board::board& b) {
    return a.picture == b.picture && a.palette == b.palette && a.texts.scroll_text == b.texts.scroll_text &&
           a.texts.closing_lines[0] == b.texts.closing_lines[0] && a.texts.closing_lines[1] == b.texts.closing_lines[1] &&
           a.texts.closing_lines[2] == b.texts.closing_lines[2] && a.texts.title == b.texts.title &&
           a.texts.program == b.texts.program;
}

// Checks the advert's global arrays against a board. The picture and palette are compared at their
// full length, as a 0 in them is an ordinary value; the texts are read up to their ending 0, so a
// text left without one, or with an older text's tail, fails.
void expect_played(const board::board& b) {
    EXPECT_EQ(std::memcmp(picture, b.picture.data(), 64000), 0);
    EXPECT_EQ(std::memcmp(picture_palette, b.palette.data(), 768), 0);
    EXPECT_EQ(std::string(scroll_text), b.texts.scroll_text);
    EXPECT_EQ(std::string(closing_line_1), b.texts.closing_lines[0]);
    EXPECT_EQ(std::string(closing_line_2), b.texts.closing_lines[1]);
    EXPECT_EQ(std::string(closing_line_3), b.texts.closing_lines[2]);
    EXPECT_EQ(std::string(board_title), b.texts.title);
    EXPECT_EQ(std::string(dos_program_name), b.texts.program);
}

// The build compiles in what the loader reads from the build's folder.
TEST(played_board, the_compiled_in_board_is_the_folder_as_loaded) { expect_played(*vorlanmere()); }

// The largest texts the checker passes fit, and the arrays take them;
// the build's board is put back afterwards.
TEST(played_board, a_board_played_fills_the_advert_arrays) {
    auto other = vorlanmere();
    other->picture.fill(7);
    other->palette[3] = 63;
    // With its ending 0 this text takes 65536 bytes, the whole of the advert's array. Likewise the
    // second closing line is 80 characters and three line-end bytes, 84 with the 0, and the title
    // 80 times 4 bytes, 321 with the 0.
    other->texts.scroll_text.assign(65535, 'x');
    other->texts.closing_lines[0] = std::string(80, '\xDB') + "\n\r";
    other->texts.closing_lines[1] = std::string(80, 'n') + "\n\n\r";
    other->texts.closing_lines[2] = "credit\n";
    other->texts.title.clear();
    for (int i = 0; i < 80; ++i) other->texts.title += "\xF0\x9F\x98\x80";   // 80 four-byte characters
    other->texts.program = "ABCDEFGH";
    ASSERT_TRUE(board::play_board(*other));
    expect_played(*other);
    // One byte more leaves no place for the ending 0. The refusal has to come before anything is
    // copied: the array still holds the 65535 characters played above.
    other->texts.scroll_text += 'x';
    EXPECT_FALSE(board::fits_played_arrays(*other));
    EXPECT_FALSE(board::play_board(*other));
    EXPECT_EQ(std::strlen(scroll_text), 65535u) << "a board that does not fit changes nothing";
    // The arrays are shared by the whole test program, and the test of the compiled-in board
    // expects the build's board in them.
    ASSERT_TRUE(board::play_board(*vorlanmere()));
    expect_played(*vorlanmere());
}

TEST(board_image, gives_back_the_board) {
    const auto b = vorlanmere();
    const std::vector<uint8_t> image = board::board_image(*b);
    board::board back;
    std::string error;
    ASSERT_TRUE(board::read_board_image(image, back, error)) << error;
    EXPECT_TRUE(same_board(*b, back));
    EXPECT_LE(image.size(), board::largest_board_image);
}

// Offsets in the image of Vorlanmere's board: the head is 5 bytes, the
// picture and palette 64768, then the banner's length.
constexpr size_t banner_length_at = 5 + 64000 + 768;

struct damaged_image {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* says;
};

// Writes the lowest byte first, as the image stores its lengths: 65536 becomes 00 00 01 00.
void set_u32(std::vector<uint8_t>& image, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Each row spoils a sound image in one place, so the reason given shows which check caught it. The
// banner's length is at 64773 and its text at 64777: a cut to 64775 leaves half the length, one to
// 64783 six bytes of text. Both lengths that are too large also run past the end, yet the 65535
// limit must be the reason named, so it is checked first.
const damaged_image damaged_images[] = {
    {"empty", [](auto& i) { i.clear(); }, "not a board's image"},
    {"other_magic", [](auto& i) { i[0] = 'X'; }, "not a board's image"},
    {"later_format", [](auto& i) { i[4] = 2; }, "format 2"},
    {"cut_in_the_picture", [](auto& i) { i.resize(1000); }, "ends inside its picture"},
    {"level_above_63", [](auto& i) { i[5 + 64000 + 10] = 64; }, "level above 63"},
    {"cut_before_a_text", [](auto& i) { i.resize(banner_length_at + 2); }, "ends before the banner"},
    {"cut_in_a_text", [](auto& i) { i.resize(banner_length_at + 10); }, "ends inside the banner"},
    {"banner_too_long", [](auto& i) { set_u32(i, banner_length_at, 65536); }, "more than the 65535"},
    {"length_past_the_end", [](auto& i) { set_u32(i, banner_length_at, 0xFFFFFFFF); }, "more than the 65535"},
    {"zero_in_a_text", [](auto& i) { i[banner_length_at + 4] = 0; }, "holds a 0 byte"},
    {"bytes_after_the_end", [](auto& i) { i.push_back(0); }, "goes on after its last text"},
    {"longer_than_any", [](auto& i) { i.resize(board::largest_board_image + 1); }, "longer than any board's"},
};

void PrintTo(const damaged_image& d, std::ostream* os) { *os << d.name; }

class board_image_damaged : public testing::TestWithParam<damaged_image> {};

TEST_P(board_image_damaged, is_refused_with_its_reason) {
    std::vector<uint8_t> image = board::board_image(*vorlanmere());
    GetParam().damage(image);
    board::board b;
    std::string error;
    EXPECT_FALSE(board::read_board_image(image, b, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(damaged_files, board_image_damaged, testing::ValuesIn(damaged_images),
                         [](const auto& test) { return std::string(test.param.name); });

// Writing the image does not refuse an empty banner; reading it back does. A length of 0 is within
// the upper limit and needs a check of its own.
TEST(board_image, an_empty_banner_is_refused) {
    auto b = vorlanmere();
    b->texts.scroll_text.clear();
    board::board back;
    std::string error;
    EXPECT_FALSE(board::read_board_image(board::board_image(*b), back, error));
    EXPECT_EQ(error, "the banner is empty");
}

}  // namespace
