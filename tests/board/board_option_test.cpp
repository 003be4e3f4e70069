// --board FOLDER of the programs that play the advert: a folder the advert
// cannot play is told of with the checker's own messages and status 2,
// before any window or file; a good one is what the run shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "../kit_files.h"
#include "../run_command.h"

namespace {

namespace fs = std::filesystem;

struct broken_board {
    const char* name;
    void (*breaking)(const std::string& folder);
    const char* says;   // the checker's message, after "FOLDER/"
};

const broken_board broken_boards[] = {
    {"banner_outside_the_font",
     [](const std::string& f) { kit_test::write_text(f + "/banner.txt", "Vorlanmere\nCaf\u00e9\n"); },
     "banner.txt:2:4: error: '\u00e9' (U+00E9) is byte 130 of code page 437"},
    {"no_notice", [](const std::string& f) { fs::remove(f + "/notice.txt"); }, "notice.txt: error: cannot be read"},
    {"picture_too_small",
     [](const std::string& f) {
         kit_test::edit_picture(f, [](png_file::indexed_image& p) {
             p.width = 32;
             p.height = 20;
             p.pixels.resize(640);
         });
     },
     "picture.png: error: the picture is 32 x 20 pixels"},
    {"not_a_folder", [](const std::string& f) { fs::remove_all(f), kit_test::write_text(f, "x"); }, ": error: not a folder"},
};

struct program {
    const char* name;
    const char* path;
    // The command line after --board FOLDER, writing into OUT (a folder
    // that must stay empty).
    std::string (*rest)(const std::string& out);
};

const program programs[] = {
    {"vorlanmere-record", RECORDER_PROGRAM,
     [](const std::string& out) { return "--gif '" + out + "/a.gif' --timeline '" + out + "/t.jsonl'"; }},
#ifdef WINDOW_PROGRAM
    // No display to open a window on: had it gone as far as opening one,
    // it would say so with status 1.
    {"vorlanmere", WINDOW_PROGRAM, [](const std::string&) { return std::string("--scale 1"); }},
#endif
};

void PrintTo(const program& p, std::ostream* os) { *os << p.name; }
void PrintTo(const broken_board& b, std::ostream* os) { *os << b.name; }

class board_option : public testing::TestWithParam<std::tuple<program, broken_board>> {};

TEST_P(board_option, refuses_a_broken_folder_with_the_checkers_messages) {
    const auto& [prog, broken] = GetParam();
    const std::string name = std::string(prog.name) + "-" + broken.name;
    const std::string folder = kit_test::copy_of_vorlanmere(name);
    broken.breaking(folder);
    const fs::path out = fs::path(KIT_WORK_DIR) / "out" / name;
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string environment = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 VORLANMERE_PRESENTATION_RECORD='" +
                                    (out / "record").string() + "' ";
    const test_support::ran r = test_support::run_command(environment + prog.path + " --board '" + folder + "' " +
                                                          prog.rest(out.string()) + " </dev/null");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find(folder + (broken.says[0] == ':' ? "" : "/") + broken.says), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string(prog.name) + ": " + folder + ": not a board the advert can play"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("cannot open a window"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_empty(out)) << "a file was written";
}

INSTANTIATE_TEST_SUITE_P(cases, board_option,
                         testing::Combine(testing::ValuesIn(programs), testing::ValuesIn(broken_boards)),
                         [](const auto& test) {
                             std::string n = std::string(std::get<0>(test.param).name) + "_" +
                                             std::get<1>(test.param).name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

// A folder that plays: the recorder's run shows its banner, notice and
// program's name, and a folder named with a trailing slash is the same.
TEST(board_option, the_recorder_plays_the_folder) {
    const std::string folder = kit_test::copy_of_vorlanmere("recorded");
    kit_test::write_text(folder + "/banner.txt", "Quillmoor\n");
    kit_test::write_text(folder + "/notice.txt", "[Quillmoor]\n[0123]\nA credit line\n");
    kit_test::write_text(folder + "/board.txt", "title = Quillmoor\nprogram = QUILL\n");
    const fs::path out = fs::path(KIT_WORK_DIR) / "out" / "recorded";
    fs::create_directories(out);
    const test_support::ran r = test_support::run_command(std::string(RECORDER_PROGRAM) + " --no-progress --board '" +
                                                          folder + "/' --timeline '" + (out / "t.jsonl").string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string timeline = kit_test::read_text((out / "t.jsonl").string());
    EXPECT_NE(timeline.find("\"char\":\"Q\""), std::string::npos);
    EXPECT_NE(timeline.find("\"text\":\"[Quillmoor]\\n\\r\""), std::string::npos) << timeline;
    EXPECT_NE(timeline.find("\"text\":\"A credit line\\n\""), std::string::npos) << timeline;
    EXPECT_EQ(timeline.find("Vorlanmere"), std::string::npos) << timeline;
}

}  // namespace
