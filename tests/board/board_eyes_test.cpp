// eyes.txt: eyes painted where it names them, in the shapes and turning
// ways of the advert's own, by the one loader every program plays a board
// through; lines that break a rule refused with their place; and the
// advert run on such a board shows the pupils going round.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../advert/advert_run.h"
#include "board/board_folder.h"
#include "board/played_board.h"
#include "display/display.h"
#include "../kit_files.h"

namespace {

// Vorlanmere's folder with its painted eyes taken out, and eyes.txt's in
// their place: a pair of small eyes and a pair of big ones.
std::string folder_with_eyes_txt(const std::string& name, const std::string& eyes) {
    const std::string folder = kit_test::copy_of_vorlanmere(name);
    kit_test::edit_picture(folder, [](png_file::indexed_image& p) {
        for (uint8_t& pixel : p.pixels)
            if (pixel >= 48 && pixel <= 57) pixel = 255;
    });
    kit_test::write_text(folder + "/eyes.txt", eyes);
    return folder;
}

const char two_pairs[] =
    "# a small face and the big one\n"
    "small 40 100\n"
    "small 52 100   # its right eye\n"
    "\n"
    "big 140 150\n"
    "big 180 150\n";

std::string all_messages(const board::report& r) {
    std::string text;
    for (const board::message& m : r.messages()) text += m.where + ": " + m.text + "\n";
    return text;
}

uint8_t at(const board::board& b, int x, int y) { return b.picture[static_cast<size_t>(y) * 320 + x]; }

TEST(eyes_txt, paints_pupils_where_named_turning_as_the_advert_s_own) {
    const std::string folder = folder_with_eyes_txt("eyes_painted", two_pairs);
    const auto b = std::make_unique<board::board>();
    board::report r;
    ASSERT_TRUE(board::load_board(folder, *b, r)) << all_messages(r);
    // No note: the groups are used, and every pupil turns the right way.
    EXPECT_TRUE(r.messages().empty()) << all_messages(r);
    // The dark colour's first place is the top; the next (51) is on the
    // left in the viewer's left eye and on the right in the right eye.
    EXPECT_EQ(at(*b, 40, 98), 48);
    EXPECT_EQ(at(*b, 38, 100), 51);
    EXPECT_EQ(at(*b, 54, 100), 51);
    EXPECT_EQ(at(*b, 140, 143), 52);
    EXPECT_EQ(at(*b, 132, 146), 57);
    EXPECT_EQ(at(*b, 188, 146), 57);
    // The white around the pupils is the eye groups' white.
    const int white = at(*b, 40, 102 + 1);
    EXPECT_EQ(b->palette[3 * white], 54) << "entry " << white;
}

TEST(eyes_txt, the_picture_file_is_left_as_it_was) {
    const std::string folder = folder_with_eyes_txt("eyes_file_kept", two_pairs);
    const std::string before = kit_test::read_text(folder + "/picture.png");
    const auto b = std::make_unique<board::board>();
    board::report r;
    ASSERT_TRUE(board::load_board(folder, *b, r)) << all_messages(r);
    EXPECT_EQ(kit_test::read_text(folder + "/picture.png"), before);
}

struct bad_line {
    const char* name;
    const char* line;
    const char* where;  // after "FOLDER/eyes.txt:"
    const char* says;
};

const bad_line bad_lines[] = {
    {"unknown_size", "medium 40 100", "2:1", "not a size of eye"},
    {"not_a_number", "small forty 100", "2:7", "two whole numbers"},
    {"one_number", "small 40", "2:1", "two whole numbers"},
    {"more_on_the_line", "small 40 100 7", "2:14", "one eye a line"},
    {"past_the_edge", "big 10 100", "2:1", "reaches past the picture's edge"},
    {"under_the_band", "small 100 30", "2:1", "under the band of rows 19-26"},
    {"overlapping", "small 44 102", "2:1", "overlaps the eye of line 1"},
};

void PrintTo(const bad_line& c, std::ostream* out) { *out << c.name; }

class eyes_txt_line : public testing::TestWithParam<bad_line> {};

TEST_P(eyes_txt_line, is_refused_with_its_place) {
    const bad_line& c = GetParam();
    const std::string folder = folder_with_eyes_txt(std::string("eyes_") + c.name, std::string("small 40 100\n") + c.line + "\n");
    const auto b = std::make_unique<board::board>();
    board::report r;
    EXPECT_FALSE(board::load_board(folder, *b, r));
    ASSERT_FALSE(r.messages().empty());
    const board::message& m = r.messages()[0];
    EXPECT_EQ(m.level, board::severity::error);
    EXPECT_EQ(m.where, folder + "/eyes.txt:" + c.where) << m.text;
    EXPECT_NE(m.text.find(c.says), std::string::npos) << m.text;
}

INSTANTIATE_TEST_SUITE_P(eyes, eyes_txt_line, testing::ValuesIn(bad_lines),
                         [](const testing::TestParamInfo<bad_line>& p) { return std::string(p.param.name); });

// The pixels of the eye around (x, y) as the monitor shows them in a frame.
std::vector<pc::dac_entry> shown_eye(const advert_test::recorded_frame& f, int x, int y, int reach_x, int reach_y) {
    std::vector<pc::dac_entry> pixels;
    for (int dy = -reach_y; dy <= reach_y; ++dy)
        for (int dx = -reach_x; dx <= reach_x; ++dx) pixels.push_back(f.dac[picture[(y + dy) * 320 + x + dx]]);
    return pixels;
}

// Played through the advert: from one banner pass to the next the eyes
// show otherwise, and after four passes (small) or six (big) as before.
TEST(eyes_txt, the_advert_turns_them) {
    const std::string folder = folder_with_eyes_txt("eyes_turning", two_pairs);
    const auto b = std::make_unique<board::board>();
    board::report r;
    ASSERT_TRUE(board::load_board(folder, *b, r)) << all_messages(r);
    ASSERT_TRUE(board::play_board(*b));
    const auto run = advert_test::make_run();
    run->host.key_at(8000 * advert_test::ms, 0x1C0D);
    run->run();
    // The last frame of each banner pass before the key.
    std::map<int, const advert_test::recorded_frame*> passes;
    for (const auto& f : run->frames)
        if (f.mode == 0x13 && f.banner_steps > 0 && f.banner_steps % 8 == 0) passes[f.banner_steps / 8] = &f;
    ASSERT_GE(passes.size(), 14u);
    for (int pass = 2; pass < 14; ++pass) {
        const auto& now = *passes.at(pass);
        const auto& next = *passes.at(pass + 1);
        EXPECT_NE(shown_eye(now, 40, 100, 4, 4), shown_eye(next, 40, 100, 4, 4)) << "small eye, pass " << pass;
        EXPECT_NE(shown_eye(now, 180, 150, 15, 12), shown_eye(next, 180, 150, 15, 12)) << "big eye, pass " << pass;
        if (pass + 4 < 14) {
            EXPECT_EQ(shown_eye(now, 40, 100, 4, 4), shown_eye(*passes.at(pass + 4), 40, 100, 4, 4));
        }
        if (pass + 6 < 14) {
            EXPECT_EQ(shown_eye(now, 180, 150, 15, 12), shown_eye(*passes.at(pass + 6), 180, 150, 15, 12));
        }
    }
}

}  // namespace
