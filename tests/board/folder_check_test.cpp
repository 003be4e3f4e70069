// The checker on broken folders: each copy of Vorlanmere's folder breaks
// one rule and must give exactly one message, naming the file and the
// place and saying what to change. Vorlanmere's own folder gives none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "board/board_folder.h"
#include "board/played_board.h"
#include "board/board_source.h"
#include "board/board_texts.h"
#include "../kit_files.h"

namespace {

using kit_test::copy_of_vorlanmere;
using kit_test::edit_picture;

// Loads the folder and keeps only the report. On the way it holds load_board to its promise for
// every folder tested here: it returns false exactly when the report has an error, so notes and
// warnings alone still let a board load.
board::report check(const std::string& folder) {
    board::board b;
    board::report r;
    const bool loaded = board::load_board(folder, b, r);
    EXPECT_EQ(loaded, !r.has_errors());
    return r;
}

// One line for each message, shown when a test fails so that unexpected messages can be read.
std::string all_messages(const board::report& r) {
    std::string text;
    for (const board::message& m : r.messages()) text += m.where + ": " + m.text + "\n";
    return text;
}

// Replaces line `number` (from 1) of a text file of the folder.
void set_line(const std::string& path, int number, const std::string& text) {
    // The whole file is read before it is written back. A number past the last line replaces
    // nothing, and the test would then run on an unbroken folder.
    std::string all = kit_test::read_text(path), out;
    size_t start = 0;
    for (int n = 1; start < all.size(); ++n) {
        // On a last line without a newline, end is npos and the count given to substr is far too
        // large; substr stops at the end of the text, which gives the rest of the line.
        const size_t end = all.find('\n', start);
        const std::string line = all.substr(start, end - start);
        // Each line is written with a newline, so the last one gains it if it had none.
        out += (n == number ? text : line) + "\n";
        // Adding 1 to npos would wrap to 0 and read the file again from its start, without end.
        start = end == std::string::npos ? all.size() : end + 1;
    }
    kit_test::write_text(path, out);
}

// One way to break the folder and the single message it must give. The place is compared whole,
// the message only in part, so its wording may change around that part.
struct broken_folder {
    const char* name;
    std::function<void(const std::string& folder)> breaking;
    board::severity level;
    const char* where;  // after "FOLDER/"
    const char* says;   // a part of the message
};

// An entry is three bytes, red, green and blue: entry 7 is bytes 21 to 23. The values are the
// PNG's 8-bit levels, not the 0 to 63 of the board's palette.
void set_entry(png_file::indexed_image& p, int index, int red, int green, int blue) {
    p.palette[3 * index] = static_cast<uint8_t>(red);
    p.palette[3 * index + 1] = static_cast<uint8_t>(green);
    p.palette[3 * index + 2] = static_cast<uint8_t>(blue);
}

const broken_folder broken_folders[] = {
    {"banner_outside_code_page", [](auto f) { set_line(f + "/banner.txt", 1, "Vorlanmere \u2603"); },
     board::severity::error, "banner.txt:1:12", "is not in code page 437"},
    {"banner_beyond_rom_font", [](auto f) { set_line(f + "/banner.txt", 3, "TalvoN\u00C9T"); }, board::severity::error,
     "banner.txt:3:7", "only the first 128"},
    {"banner_tab", [](auto f) { set_line(f + "/banner.txt", 4, "Welbo\tNET"); }, board::severity::error,
     "banner.txt:4:6", "write spaces"},
    {"banner_empty", [](auto f) { kit_test::write_text(f + "/banner.txt", "\n\n"); }, board::severity::error,
     "banner.txt:1:1", "the banner is empty"},
    {"banner_too_long", [](auto f) { kit_test::write_text(f + "/banner.txt", std::string(65600, 'x') + "\n"); },
     board::severity::error, "banner.txt:1:65536", "16-bit index"},
    {"banner_not_utf8", [](auto f) { set_line(f + "/banner.txt", 2, "SysOp: \xE9"); }, board::severity::error,
     "banner.txt:2:8", "save the file as UTF-8"},
    {"notice_too_wide", [](auto f) { set_line(f + "/notice.txt", 3, std::string(85, '=')); }, board::severity::error,
     "notice.txt:3:81", "shorten it by 5"},
    {"notice_short", [](auto f) { kit_test::write_text(f + "/notice.txt", "a\nb\n"); }, board::severity::error,
     "notice.txt:3:1", "it needs three"},
    {"notice_console_code", [](auto f) { set_line(f + "/notice.txt", 3, "Advert \u2022 Vorlanmere"); },
     board::severity::error, "notice.txt:3:8", "acts on"},
    {"notice_frames_apart", [](auto f) { set_line(f + "/notice.txt", 2, "\u2502 212.555.0147 \u2502"); },
     board::severity::note, "notice.txt:2:1", "do not line up"},
    {"program_in_small_letters", [](auto f) { set_line(f + "/board.txt", 6, "program = vorlan"); },
     board::severity::error, "board.txt:6:11", "capital letters"},
    {"program_too_long", [](auto f) { set_line(f + "/board.txt", 6, "program = VORLANMERE"); },
     board::severity::error, "board.txt:6:11", "one to eight"},
    {"program_a_device", [](auto f) { set_line(f + "/board.txt", 6, "program = CON"); }, board::severity::error,
     "board.txt:6:11", "device"},
    {"program_the_ems_driver", [](auto f) { set_line(f + "/board.txt", 6, "program = EMMXXXX0"); },
     board::severity::error, "board.txt:6:11", "EMMXXXX0 is an MS-DOS device"},
    {"program_the_xms_driver", [](auto f) { set_line(f + "/board.txt", 6, "program = XMSXXXX0"); },
     board::severity::error, "board.txt:6:11", "XMSXXXX0 is an MS-DOS device"},
    {"program_in_accented_letters", [](auto f) { set_line(f + "/board.txt", 6, "program = \u00C9\u00C9\u00C9\u00C9\u00C9"); },
     board::severity::error, "board.txt:6:11", "'\u00C9' (U+00C9) in the program's name"},
    {"program_with_a_space", [](auto f) { set_line(f + "/board.txt", 6, "program = A B"); }, board::severity::error,
     "board.txt:6:11", "' ' (U+0020) in the program's name"},
    {"title_past_80", [](auto f) { set_line(f + "/board.txt", 3, "title = " + std::string(81, 'T')); },
     board::severity::warning, "board.txt:3:89", "so it is cut here"},
    {"title_with_a_nul", [](auto f) { set_line(f + "/board.txt", 3, std::string("title = Vorl\0anmere", 19)); },
     board::severity::error, "board.txt:3:13", "control character U+0000"},
    {"title_with_an_escape", [](auto f) { set_line(f + "/board.txt", 3, "title =  \u00C9cole \x1B[31mBBS"); },
     board::severity::error, "board.txt:3:16", "control character U+001B"},
    {"no_title", [](auto f) { set_line(f + "/board.txt", 3, "# no title"); }, board::severity::error,
     "board.txt:7:1", "no title"},
    {"unknown_name", [](auto f) { set_line(f + "/board.txt", 1, "colour = red"); }, board::severity::error,
     "board.txt:1:1", "not a name the board has"},
    {"picture_size", [](auto f) { edit_picture(f, [](auto& p) { p.width = 160, p.height = 100; p.pixels.resize(16000); }); },
     board::severity::error, "picture.png", "is 160 x 100 pixels"},
    {"picture_not_indexed",
     [](auto f) { kit_test::write_rgb_png(f + "/picture.png", 320, 200, [](int, int) { return 0x102030u; }); },
     board::severity::error, "picture.png", "8-bit indexed"},
    {"text_colour", [](auto f) { edit_picture(f, [](auto& p) { set_entry(p, 7, 162, 162, 162); }); },
     board::severity::error, "picture.png: palette entry 7", "make it (42, 42, 42)"},
    {"eye_start", [](auto f) { edit_picture(f, [](auto& p) { set_entry(p, 52, 219, 219, 219); }); },
     board::severity::error, "picture.png: palette entry 52", "52 dark"},
    {"level_not_widened", [](auto f) { edit_picture(f, [](auto& p) { ++p.palette[3 * 100 + 1]; }); },
     board::severity::error, "picture.png: palette entry 100", "green"},
    {"band_pixel", [](auto f) { edit_picture(f, [](auto& p) { p.pixels[20 * 320 + 10] = 255; }); },
     board::severity::error, "picture.png: pixel (10, 20), colour index 255", "would not be readable"},
    {"band_pixel_in_a_text_colour", [](auto f) { edit_picture(f, [](auto& p) { p.pixels[20 * 320 + 10] = 3; }); },
     board::severity::error, "picture.png: pixel (10, 20), colour index 3", "give this pixel another, darker entry"},
    {"band_pixel_in_a_banner_yellow", [](auto f) { edit_picture(f, [](auto& p) { p.pixels[20 * 320 + 10] = 200; }); },
     board::severity::error, "picture.png: pixel (10, 20), colour index 200", "one of the banner's yellows"},
    {"no_small_eyes",
     [](auto f) {
         // Recolours the pixels of the small eyes but leaves palette entries 48 to 51 alone, so no
         // palette rule is broken and the note about the rotation is all that is left to say.
         edit_picture(f, [](auto& p) {
             for (auto& pixel : p.pixels)
                 if (pixel >= 48 && pixel <= 51) pixel = 255;
         });
     },
     board::severity::note, "picture.png", "rotation will show nothing"},
};

class folder_check : public testing::TestWithParam<broken_folder> {};

// Asking for exactly one message also catches a checker that reports one mistake twice, or lets it
// set off other rules.
TEST_P(folder_check, gives_its_one_message) {
    const broken_folder& c = GetParam();
    const std::string folder = copy_of_vorlanmere(c.name);
    c.breaking(folder);
    const board::report r = check(folder);
    // This has to stop the test when it fails: the next line reads the first message, which an
    // empty report does not have.
    ASSERT_EQ(r.messages().size(), 1u) << all_messages(r);
    const board::message& m = r.messages()[0];
    EXPECT_EQ(m.level, c.level);
    EXPECT_EQ(m.where, folder + "/" + c.where);
    EXPECT_NE(m.text.find(c.says), std::string::npos) << m.text;
    // Messages put a colon and a space between what is wrong and what to change, so one without
    // them names no remedy.
    EXPECT_NE(m.text.find(": "), std::string::npos) << "no change named: " << m.text;
}

// The row's name also names its copy of the folder, so a failing test leads to its row and its
// folder.
INSTANTIATE_TEST_SUITE_P(broken, folder_check, testing::ValuesIn(broken_folders),
                         [](const testing::TestParamInfo<broken_folder>& p) { return std::string(p.param.name); });

// A title longer than a title bar shows is a warning, and is cut to the
// 80 characters the programs keep, however many bytes each takes.
TEST(folder_check, a_long_title_is_cut_to_80_characters) {
    const std::string folder = copy_of_vorlanmere("long_title");
    // 200 characters of four bytes each, 800 in all. The cut keeps 80 characters, which are 320
    // bytes; a cut at 80 bytes would keep only 20 of them. The size must stay below title_room,
    // not reach it, to leave a byte for the ending 0.
    std::string title;
    for (int i = 0; i < 200; ++i) title += "\U0001F600";
    set_line(folder + "/board.txt", 3, "title = " + title);
    board::board b;
    board::report r;
    ASSERT_TRUE(board::load_board(folder, b, r)) << all_messages(r);
    EXPECT_EQ(b.texts.title, title.substr(0, 80 * 4));
    EXPECT_LT(b.texts.title.size(), board::title_room);
}

TEST(folder_check, vorlanmere_gives_no_message) {
    const board::report r = check(std::string(VORLANMERE_SOURCE_DIR) + "/assets/boards/vorlanmere");
    EXPECT_TRUE(r.messages().empty()) << all_messages(r);
}

TEST(folder_check, vorlanmere_texts_are_the_advert_bytes) {
    board::board b;
    board::report r;
    ASSERT_TRUE(board::load_board(std::string(VORLANMERE_SOURCE_DIR) + "/assets/boards/vorlanmere", b, r));
    const board::board_texts& texts = b.texts;
    EXPECT_EQ(texts.scroll_text.size(), 233u);
    EXPECT_EQ(texts.scroll_text.substr(0, 15), "Vorlanmere  \x1D  ");
    EXPECT_EQ(texts.closing_lines[0], "\xB3\xDD\xDB  Vorlanmere  \xDB\xDE\xB3\n\r");
    EXPECT_EQ(texts.closing_lines[1], "\xB3\xDD\xDB 212.555.0147 \xDB\xDE\xB3\n\n\r");
    EXPECT_EQ(texts.closing_lines[2], "Advert coded for Vorlanmere BBS\n");
    EXPECT_EQ(texts.program, "VORLAN");
}

// The name of the board's files, as `vorlanmere-kit build` and the kit's
// page give them (the build's own derivation, assets/CMakeLists.txt, is
// tested by board_names_build).
TEST(folder_check, the_short_name_is_the_title_in_small_letters) {
    // The cases fix the rule. A last word BBS, in capitals or not, goes if a space or tab stands
    // before it. Each run of characters other than ASCII letters and digits becomes one hyphen,
    // with none at either end: in the sixth title the accented letter, the spaces and the &
    // between "Caf" and "Bar" give the single hyphen of "caf-bar". If nothing is left, the
    // program's name goes through the same steps, and STAR_2 gives "star-2".
    const struct {
        const char* title;
        const char* program;
        const char* name;
    } cases[] = {
        {"Brackenfold BBS", "BRACKEN", "brackenfold"},
        {"Kit Page bBs", "KITPAGE", "kit-page"},
        {"The Lair\tBBS", "LAIR", "the-lair"},
        {"BBS", "ONLY", "bbs"},            // nothing before it: the title stays
        {"Grey-BBS", "GREY", "grey-bbs"},  // no space before it
        {"  Caf\xC3\xA9 & Bar!  BBS", "CAFE", "caf-bar"},
        {"\xE2\x98\x85\xE2\x98\x85 BBS", "STAR_2", "star-2"},  // nothing left: the program's name
    };
    for (const auto& c : cases) {
        board::board_texts texts;
        texts.title = c.title;
        texts.program = c.program;
        EXPECT_EQ(board::board_short_name(texts), c.name) << c.title;
    }
}

// Eyes whose places are mirrored turn the wrong way round; that works, so
// it is told in notes, and nothing else is.
TEST(folder_check, mirrored_eyes_are_noted) {
    const std::string folder = copy_of_vorlanmere("mirrored_eyes");
    // Taking the index from 100 swaps 49 and 51 and leaves 48 and 50 in place, which reverses the
    // order round the eye.
    edit_picture(folder, [](auto& p) {
        for (auto& pixel : p.pixels)
            if (pixel == 49 || pixel == 51) pixel = static_cast<uint8_t>(100 - pixel);
    });
    const board::report r = check(folder);
    EXPECT_FALSE(r.has_errors()) << all_messages(r);
    // Without a message the loop below would check nothing and pass, and the last line would read
    // a message that is not there.
    ASSERT_FALSE(r.messages().empty());
    for (const board::message& m : r.messages())
        EXPECT_TRUE(m.text.find("its pupil turns") != std::string::npos || m.text.find("more eyes") != std::string::npos)
            << m.where << ": " << m.text;
    EXPECT_NE(r.messages()[0].where.find("colour indices 48-51"), std::string::npos) << r.messages()[0].where;
}

}  // namespace

namespace {

// Whatever the title holds, it stays one string literal of the generated
// source: quotes, backslashes, question marks and bytes past ASCII are
// escaped, and an octal escape cannot swallow a digit after it.
TEST(texts_source, every_text_is_one_escaped_literal) {
    board::board b;
    board::board_texts& texts = b.texts;
    // The literal is split because a \x escape takes in every hex digit after it: joined, \x1D and
    // the 1 would be read as one number too large for a char. The B3 and 7 below are split for the
    // same reason.
    texts.scroll_text = "A\x1D" "1  ";
    texts.closing_lines[0] = "\xB3" "7\n\r";
    texts.closing_lines[1] = "x\n\n\r";
    texts.closing_lines[2] = "y\n";
    texts.title = "B\"; int x = 0; //\\?\?=\xC3\xA9";
    texts.program = "BBS";
    // Each array has room for any board (board/played_board.h).
    const std::string source = board::board_source(b);
    // An octal escape ends after three digits, so \035 followed by 1 stays two characters. The
    // doubled backslashes are this test's own; the generated source has one. The sizes are the
    // arrays' full room, not the length of these short texts.
    EXPECT_NE(source.find("scroll_text[65536] =\n    \"A\\0351  \";"), std::string::npos) << source;
    EXPECT_NE(source.find("closing_line_1[84] =\n    \"\\2637\\012\\015\";"), std::string::npos) << source;
    EXPECT_NE(source.find("board_title[321] =\n    \"B\\042; int x = 0; //\\134\\077\\077=\\303\\251\";"),
              std::string::npos)
        << source;
}

}  // namespace
