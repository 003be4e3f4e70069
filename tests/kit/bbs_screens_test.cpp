// The board's BBS screens read back by programs nobody here wrote:
// ansilove draws each as a PNG, whose every text cell must be the
// character and colours the screen is meant to show (the notice: the
// emulated PC's own text screen after a whole run of the advert; the
// picture: the terminal's half-block cells), told apart by ansilove's
// own drawing of each character; pyte, a terminal emulator, reads the
// same cells back; and ansilove reads the SAUCE record's fields.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../run_command.h"
#include "advert/advert.h"
#include "board/board.h"
#include "board/played_board.h"
#include "feature/cells/cells.h"
#include "feature/headless/headless_host.h"
#include "feature/headless/run_program.h"
#include "kit/bbs_screens.h"
#include "../kit_files.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace fs = std::filesystem;

namespace {

using test_support::run_command;

// What a cell is meant to show: its code page 437 byte and PC colours.
struct cell {
    uint8_t glyph;
    int foreground, background;
};
using screen_cells = std::vector<std::vector<cell>>;   // rows of 80

// The running test's own folder: ctest runs the tests side by side.
std::string test_folder_name() {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(t->name()) + "_" + t->value_param();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

std::string work_path(const std::string& name) {
    return (fs::path(KIT_WORK_DIR) / "bbs_screens" / test_folder_name() / name).string();
}

void write_file(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct rgb_png {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint32_t at(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    }
};

rgb_png read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    rgb_png out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return out;
    }
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width), out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) ADD_FAILURE() << image.message;
    return out;
}

// ansilove's drawing of `ans` as a PNG, its letters `bits` (8 or 9)
// pixels apart and no stretch (the SAUCE record's hints not taken).
rgb_png drawn(const std::string& name, const std::string& ans, int bits) {
    const std::string file = work_path(name + ".ANS"), png = work_path(name + ".png");
    write_file(file, ans);
    fs::remove(png);
    const auto r = run_command("ansilove -q -b " + std::to_string(bits) + " -o '" + png + "' '" + file + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    return read_png(png);
}

// Which pixels of each character ansilove draws in the foreground: every
// byte from 20h up in white on black, 80 a row.
struct glyph_sheet {
    explicit glyph_sheet(int letter_bits) : bits(letter_bits) {
        std::string ans = "\x1b[0;1;37;40m";
        for (int b = 0x20; b <= 0xFF; ++b) ans += static_cast<char>(b);
        sheet = drawn("glyphs" + std::to_string(bits), ans, bits);
    }
    bool lit(uint8_t glyph, int x, int y) const {
        if (glyph < 0x20) glyph = ' ';
        const int at = glyph - 0x20;
        return sheet.at((at % 80) * bits + x, (at / 80) * 16 + y) != 0;
    }
    int bits;
    rgb_png sheet;
};

// The 16 colours as the PC's text mode shows them.
uint32_t pc_rgb(int colour) { return cells::palette_colour(static_cast<uint32_t>(colour), cells::colour_depth::pc_16); }

// Every cell of `png` is `want`'s: the character's pixels in its
// foreground, the rest in its background. Returns the rows drawn.
void expect_drawn_cells(const rgb_png& png, const glyph_sheet& glyphs, const screen_cells& want) {
    ASSERT_EQ(png.width, 80 * glyphs.bits);
    ASSERT_EQ(png.height % 16, 0);
    ASSERT_EQ(static_cast<size_t>(png.height / 16), want.size()) << "rows drawn";
    int wrong = 0;
    for (size_t row = 0; row < want.size(); ++row)
        for (int column = 0; column < 80; ++column) {
            const cell& c = want[row][static_cast<size_t>(column)];
            bool same = true;
            for (int y = 0; y < 16 && same; ++y)
                for (int x = 0; x < glyphs.bits && same; ++x)
                    same = png.at(column * glyphs.bits + x, static_cast<int>(row) * 16 + y) ==
                           pc_rgb(glyphs.lit(c.glyph, x, y) ? c.foreground : c.background);
            if (!same && ++wrong <= 5)
                ADD_FAILURE() << "row " << row + 1 << ", column " << column + 1 << ": not byte " << int(c.glyph)
                              << " in " << c.foreground << " on " << c.background;
        }
    EXPECT_EQ(wrong, 0);
}

std::string pyte_python() {
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (run_command(std::string(python) + " -c 'import pyte'").status == 0) return python;
    return "";
}

// pyte's terminal of rows x 80 after the screen's bytes, one line a row.
std::vector<std::string> read_by_pyte(const std::string& name, const std::string& ans, size_t rows) {
    const std::string file = work_path(name + ".ANS");
    write_file(file, ans);
    const auto r = run_command(pyte_python() + " '" + VORLANMERE_SOURCE_DIR "/tests/kit/screen_cells.py' '" + file +
                               "' " + std::to_string(rows));
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string as_pyte_line(const std::vector<cell>& row) {
    std::string line;
    char text[8];
    for (const cell& c : row) {
        std::snprintf(text, sizeof text, "%02x%x%x", c.glyph == 0 ? 0x20 : c.glyph, c.foreground, c.background);
        line += text;
    }
    return line;
}

void expect_read_by_pyte(const std::string& name, const std::string& ans, const screen_cells& want) {
    if (pyte_python().empty()) GTEST_SKIP() << "pyte is not installed (python3-pyte)";
    const std::vector<std::string> lines = read_by_pyte(name, ans, want.size());
    ASSERT_EQ(lines.size(), want.size());
    for (size_t row = 0; row < want.size(); ++row) EXPECT_EQ(lines[row], as_pyte_line(want[row])) << "row " << row + 1;
}

// ansilove's reading of the record, a field a line ("Title: ...").
std::string sauce_told(const std::string& name, const std::string& ans) {
    const std::string file = work_path(name + ".ANS");
    write_file(file, ans);
    const auto r = run_command("ansilove -S -o '" + work_path(name + "-sauce.png") + "' '" + file + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

// The closing screen as the advert leaves it on the emulated PC: the
// board played, the advert run whole with Enter at 8 s, its text screen.
screen_cells closing_screen_of(const board::board& b) {
    EXPECT_TRUE(board::play_board(b));
    const auto pc = std::make_unique<pc::machine>();
    headless::headless_host host;
    host.key_at(8 * pc::ps_per_s, 0x1C0D);
    headless::run_program(*pc, host, run_advert);
    const std::array<pc::rgb32, 256> dac = pc::dac_to_rgb(*pc);
    screen_cells screen(pc::text_rows, std::vector<cell>(80));
    for (int row = 0; row < pc::text_rows; ++row)
        for (int column = 0; column < 80; ++column) {
            const size_t at = static_cast<size_t>(2 * (row * 80 + column));
            const uint8_t attribute = pc->text_memory()[at + 1];
            screen[row][column] = {pc->text_memory()[at], attribute & 0x0F, attribute >> 4 & 0x07};
            // The notice's colours are the text mode's own.
            EXPECT_EQ(dac[pc->attribute_palette()[attribute & 0x0F]], pc_rgb(attribute & 0x0F));
        }
    return screen;
}

// Two boards: Vorlanmere's, with an author and a group, and one whose
// notice is framed in other characters.
struct board_case {
    const char* name;
    const char* author;
    const char* group;
    bool second_board_texts;
};

const board_case board_cases[] = {
    {"vorlanmere", "Ostrevaine", "Talvo Team", false},
    {"brackenfold", "", "", true},
};

void PrintTo(const board_case& c, std::ostream* out) { *out << c.name; }

class bbs_screens : public testing::TestWithParam<board_case> {
protected:
    void SetUp() override {
        if (run_command("command -v ansilove").status != 0) GTEST_SKIP() << "ansilove is not installed";
        const board_case& c = GetParam();
        folder = kit_test::copy_of_vorlanmere("bbs_screens_" + test_folder_name());
        if (c.second_board_texts)
            for (const char* file : {"banner.txt", "notice.txt", "board.txt"})
                fs::copy_file(std::string(VORLANMERE_SOURCE_DIR "/tests/programs/kit/second_board/") + file,
                              folder + "/" + file, fs::copy_options::overwrite_existing);
        std::string names = kit_test::read_text(folder + "/board.txt");
        if (*c.author) names += std::string("author = ") + c.author + "\n";
        if (*c.group) names += std::string("group = ") + c.group + "\n";
        kit_test::write_text(folder + "/board.txt", names);
        board::report r;
        ASSERT_TRUE(board::load_board(folder, b, r)) << r.lines();
    }
    std::string folder;
    board::board b;
};

TEST_P(bbs_screens, the_notice_drawn_by_ansilove_is_the_pcs_closing_screen) {
    std::string ans, error;
    ASSERT_TRUE(kit::notice_screen(b, "20270103", ans, error)) << error;
    const screen_cells pc_screen = closing_screen_of(b);
    const rgb_png png = drawn(std::string("notice_") + GetParam().name, ans, 9);
    const size_t rows = static_cast<size_t>(png.height / 16);
    ASSERT_GE(rows, 4u);
    expect_drawn_cells(png, glyph_sheet(9), screen_cells(pc_screen.begin(), pc_screen.begin() + rows));
    // The rows the screen leaves out show nothing on the PC either.
    for (size_t row = rows; row < pc_screen.size(); ++row)
        for (const cell& c : pc_screen[row]) ASSERT_TRUE((c.glyph == ' ' || c.glyph == 0) && c.background == 0) << row;
    expect_read_by_pyte(std::string("notice_") + GetParam().name, ans,
                        screen_cells(pc_screen.begin(), pc_screen.begin() + rows));
}

TEST_P(bbs_screens, the_picture_drawn_by_ansilove_is_the_terminals_half_blocks) {
    const std::string ans = kit::picture_screen(b, "20270103");
    // The terminal's cells of the picture at 80 columns, 16 colours.
    std::vector<pc::rgb32> pixels(64000), reduced(80 * 60);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* level = &b.palette[3 * b.picture[i]];
        pixels[i] = static_cast<pc::rgb32>(pc::expand_6_to_8(level[0])) << 16 | pc::expand_6_to_8(level[1]) << 8 |
                    pc::expand_6_to_8(level[2]);
    }
    const cells::picture_place place{0, 0, 80, 60};
    cells::reduce_picture(pixels, 80, 60, reduced);
    cells::grid g;
    g.resize(80, 30);
    screen_cells want(30, std::vector<cell>(80));
    for (int row = 0; row < 30; ++row) {
        cells::picture_cells(reduced, place, row, cells::colour_depth::pc_16_8, g);
        for (int column = 0; column < 80; ++column) {
            const cells::cell& c = g.at(column, row);
            want[row][column] = {c.glyph, static_cast<int>(c.foreground), static_cast<int>(c.background)};
        }
    }
    expect_drawn_cells(drawn(std::string("picture_") + GetParam().name, ans, 8), glyph_sheet(8), want);
    // A space's foreground is no colour anyone sees: pyte's is whatever
    // the SGR before it left, so only its background is compared.
    if (pyte_python().empty()) GTEST_SKIP() << "pyte is not installed (python3-pyte)";
    // On a terminal of 30 rows, and on the 25 of a BBS caller's, where
    // the picture scrolls as text does and its last 25 rows stay.
    for (const size_t rows : {30u, 25u}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        const std::vector<std::string> lines =
            read_by_pyte(std::string("picture_") + GetParam().name, ans, rows);
        ASSERT_EQ(lines.size(), rows);
        for (size_t row = 0; row < rows; ++row) {
            const std::string line = as_pyte_line(want[30 - rows + row]);
            ASSERT_EQ(lines[row].size(), line.size());
            int wrong = 0;
            for (size_t column = 0; column < 80; ++column) {
                std::string got = lines[row].substr(4 * column, 4), expected = line.substr(4 * column, 4);
                if (expected.substr(0, 2) == "20") got[2] = expected[2] = 'x';
                if (got != expected && ++wrong <= 3)
                    ADD_FAILURE() << "row " << row + 1 << ", column " << column + 1 << ": " << got << ", not "
                                  << expected;
            }
        }
    }
}

TEST_P(bbs_screens, ansilove_reads_the_records_fields) {
    const board_case& c = GetParam();
    std::string notice, error;
    ASSERT_TRUE(kit::notice_screen(b, "20270103", notice, error)) << error;
    const struct {
        const char* name;
        std::string ans;
        const char* rows;
        const char* flags;   // no iCE colours; 9- or 8-pixel letters; stretched or square
    } screens[] = {
        {"notice", notice, "Tinfo2: 4\n", "Flags: 0b00001100\n"},
        {"picture", kit::picture_screen(b, "20270103"), "Tinfo2: 30\n", "Flags: 0b00010010\n"},
    };
    const auto padded = [](std::string text, size_t size) { return text + std::string(size - text.size(), ' '); };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        const std::string told = sauce_told(std::string(s.name) + "_" + c.name, s.ans);
        for (const std::string& field : std::vector<std::string>{
                 "Id: SAUCE v00\n", "Title: " + padded(b.texts.title, 35) + "\n", "Author: " + padded(c.author, 20) + "\n",
              "Group: " + padded(c.group, 20) + "\n", std::string("Date: 20270103\n"), std::string("Datatype: 1\n"),
              std::string("Filetype: 1\n"), std::string("Tinfo1: 80\n"), std::string(s.rows), std::string(s.flags),
              std::string("Tinfos: IBM VGA\n")})
            EXPECT_NE(told.find(field), std::string::npos) << field << " not in:\n" << told;
    }
}

INSTANTIATE_TEST_SUITE_P(boards, bbs_screens, testing::ValuesIn(board_cases),
                         [](const testing::TestParamInfo<board_case>& p) { return std::string(p.param.name); });

}  // namespace
