// The DOS screen around the program: what it starts from, what DOS shows
// when it returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../notice.h"
#include "pc/bios_video.h"
#include "pc/dos_screen.h"
#include "pc/line_editor.h"
#include "pc/machine.h"

namespace {

// The command that started the program, as a host gives it to the PC.
constexpr char started_command[] = "VORLAN";

// Reads the characters of a row without their attributes and cuts the trailing spaces. On a blank
// row find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is an empty string.
std::string row_text(const pc::machine& m, int row) {   // row from 1
    std::string s;
    for (int column = 0; column < 80; ++column) s += static_cast<char>(m.text_memory()[2 * ((row - 1) * 80 + column)]);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(dos_screen, power_on_shows_the_prompt_with_the_command_typed) {
    pc::machine m{started_command};
    EXPECT_EQ(m.mode(), 0x03);
    EXPECT_EQ(row_text(m, 1), "C:\\>VORLAN");
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(row_text(m, row), "") << row;
    for (size_t i = 1; i < m.text_memory().size(); i += 2) ASSERT_EQ(m.text_memory()[i], 0x07) << i;
    // The Enter that started the program left the cursor at the start of
    // the next line.
    EXPECT_EQ(m.cursor_row(), 1);
    EXPECT_EQ(m.cursor_column(), 0);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(m.dac().entries()[i], pc::text_palette_03h()[i]) << i;
    EXPECT_EQ(m.attribute_palette(), pc::attribute_palette_03h());
}

// The command is the host's (a board's program name, or none): the PC
// shows it after the prompt and keeps it as the line editor's template,
// cut to what the line holds.
TEST(dos_screen, the_command_shown_and_kept_is_the_one_the_host_gives) {
    struct given {
        const char* command;
        const char* row_1;
        const char* template_typed_back;
    };
    const std::string long_command(100, 'X');
    for (const given& g : {given{"", "C:\\>", "C:\\>"}, given{"BRACKEN", "C:\\>BRACKEN", "C:\\>BRACKEN"},
                           given{long_command.c_str(), nullptr, nullptr}}) {
        pc::machine m{g.command};
        const std::string row_1 = row_text(m, 1);
        if (g.row_1) {
            EXPECT_EQ(row_1, g.row_1);
        } else {
            EXPECT_EQ(row_1, "C:\\>" + std::string(76, 'X')) << "the first row holds 80 columns";
        }
        m.start_program();
        ASSERT_TRUE(m.keys().push(0x3D00));   // F3: the template's rest
        pc::return_to_dos(m);
        if (g.template_typed_back) {
            EXPECT_EQ(row_text(m, 3), g.template_typed_back) << g.command;
        }
    }
}

// Power-on leaves the cursor at the start of row 2, so the character lands at byte 160 and its
// attribute at byte 161.
TEST(dos_screen, the_program_takes_07h_from_under_the_cursor) {
    pc::machine m;
    m.start_program();
    m.write_text("x");
    EXPECT_EQ(m.text_memory()[2 * 80], 'x');
    EXPECT_EQ(m.text_memory()[2 * 80 + 1], 0x07);
}

// The notice ends with a line feed that leaves the cursor on row 5, column 32. DOS then starts a
// new line, which puts the prompt on row 6 with row 5 blank; counted from 0, the cursor is in row
// 5, column 4, just behind the four characters of the prompt.
TEST(dos_screen, return_to_dos_starts_a_new_line_with_the_prompt) {
    pc::machine m;
    m.start_program();
    text_test::write_closing_notice(m);
    pc::return_to_dos(m);
    EXPECT_EQ(row_text(m, 4), "Advert coded for Vorlanmere BBS");
    EXPECT_EQ(row_text(m, 5), "");
    EXPECT_EQ(row_text(m, 6), "C:\\>");
    EXPECT_EQ(m.cursor_row(), 5);
    EXPECT_EQ(m.cursor_column(), 4);
}

// Run again from the prompt: the command typed after it, the cursor at
// the start of the next row, the console starting there, and the command
// the template.
TEST(dos_screen, run_again_types_the_command_at_the_prompt_and_starts_the_program_below) {
    pc::machine m{started_command};
    m.start_program();
    text_test::write_closing_notice(m);
    pc::return_to_dos(m);
    pc::run_again(m, "BRACKEN");
    EXPECT_EQ(row_text(m, 6), "C:\\>BRACKEN");
    EXPECT_EQ(m.cursor_row(), 6);
    EXPECT_EQ(m.cursor_column(), 0);
    m.write_text("x");
    EXPECT_EQ(row_text(m, 7), "x");
    ASSERT_TRUE(m.keys().push(0x3D00));   // F3: the template's rest
    pc::return_to_dos(m);
    EXPECT_EQ(row_text(m, 8), "C:\\>BRACKEN");
}

// Keys left waiting when the program returns, as DOS's line editor takes
// them at the prompt (row 6, after the notice and a blank row).
struct waiting_keys_case {
    const char* name;
    std::vector<uint16_t> keys;
    std::vector<std::string> rows;   // rows 6 on; the rest stay blank
    int cursor_row, cursor_column;   // from 1
};

// Key words as the BIOS gives them: scan code in the high byte, character in the low one. Enter is
// 1Ch with 0Dh; function and cursor keys have 0 as their character, so the scan code alone tells
// them apart.
constexpr uint16_t enter = 0x1C0D, backspace = 0x0E08, escape = 0x011B, f1 = 0x3B00, f2 = 0x3C00,
                   f3 = 0x3D00, f4 = 0x3E00, f5 = 0x3F00, left = 0x4B00, right = 0x4D00, insert = 0x5200,
                   del = 0x5300, up = 0x4800, ctrl_a = 0x1E01, ctrl_c = 0x2E03, tab = 0x0F09;

// Leaves the scan code 0. The cast keeps a character above 7Fh from spreading its sign into the
// high byte.
std::vector<uint16_t> typed(const char* text) {
    std::vector<uint16_t> keys;
    for (; *text; ++text) keys.push_back(static_cast<uint8_t>(*text));
    return keys;
}

// Joins two key sequences. An operand cannot be a bare brace list, which is why the table spells
// out the vector type around single keys.
std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The template starts out as the command that launched the program, VORLAN. A typed character also
// steps over one of its characters, so "x" and F1 give "xO"; after Insert that step is left out,
// and "-" with F3 gives "-VORLAN". F4 with "L" skips "VOR", leaving "LAN" for F3. Tab stops count
// from the screen's left edge: "a" stands in column 5, behind the prompt, and the tab takes the
// cursor to column 9.
const waiting_keys_case waiting_keys_cases[] = {
    {"none", {}, {"C:\\>"}, 6, 5},
    {"a_character_is_echoed", typed("c"), {"C:\\>c"}, 6, 6},
    {"f1_copies_the_templates_next_character", typed("x") + std::vector<uint16_t>{f1}, {"C:\\>xO"}, 6, 7},
    {"right_is_f1", {right, right}, {"C:\\>VO"}, 6, 7},
    {"f3_copies_the_rest", typed("vo") + std::vector<uint16_t>{f3}, {"C:\\>voRLAN"}, 6, 11},
    {"backspace_erases_and_steps_the_template_back", {f1, f1, backspace, f3}, {"C:\\>VORLAN"}, 6, 11},
    {"left_is_backspace", typed("ab") + std::vector<uint16_t>{left}, {"C:\\>a"}, 6, 6},
    {"backspace_on_an_empty_line_does_nothing", {backspace, f1}, {"C:\\>V"}, 6, 6},
    {"f2_copies_up_to_a_character", std::vector<uint16_t>{f2} + typed("A"), {"C:\\>VORL"}, 6, 9},
    {"f4_skips_up_to_a_character", std::vector<uint16_t>{f4} + typed("L") + std::vector<uint16_t>{f3},
     {"C:\\>LAN"}, 6, 8},
    {"f2_with_an_extended_key_does_nothing", {f2, f1, f1}, {"C:\\>V"}, 6, 6},
    {"del_skips_one", {del, f3}, {"C:\\>ORLAN"}, 6, 10},
    {"insert_keeps_the_template_where_it_is", std::vector<uint16_t>{insert} + typed("-") + std::vector<uint16_t>{f3},
     {"C:\\>-VORLAN"}, 6, 12},
    {"other_extended_keys_do_nothing", {up, 0x4400}, {"C:\\>"}, 6, 5},
    {"control_characters_show_as_caret", {ctrl_a}, {"C:\\>^A"}, 6, 7},
    {"tab_goes_to_the_next_eighth_column", typed("a") + std::vector<uint16_t>{tab} + typed("b"), {"C:\\>a   b"},
     6, 10},
    {"backspace_erases_a_tab_whole", typed("a") + std::vector<uint16_t>{tab, backspace} + typed("b"),
     {"C:\\>ab"}, 6, 7},
    {"escape_abandons_the_line_under_its_start", typed("ab") + std::vector<uint16_t>{escape} + typed("z"),
     {"C:\\>ab\\", "    z"}, 7, 6},
    {"escape_keeps_the_template", std::vector<uint16_t>{f1, escape, f3}, {"C:\\>V\\", "    VORLAN"}, 7, 11},
    {"f5_makes_the_line_the_template", typed("ab") + std::vector<uint16_t>{f5, f3}, {"C:\\>ab@", "    ab"}, 7, 7},
    {"an_empty_line_gives_a_new_prompt", {enter}, {"C:\\>", "C:\\>"}, 7, 5},
    {"an_empty_line_empties_the_template", {enter, f3}, {"C:\\>", "C:\\>"}, 7, 5},
    {"a_command_is_not_found", typed("dir") + std::vector<uint16_t>{enter},
     {"C:\\>dir", "Bad command or file name", "", "C:\\>"}, 9, 5},
    {"a_command_becomes_the_template", typed("dir") + std::vector<uint16_t>{enter, f3},
     {"C:\\>dir", "Bad command or file name", "", "C:\\>dir"}, 9, 8},
    {"ctrl_c_abandons_the_line", typed("ab") + std::vector<uint16_t>{ctrl_c, f3},
     {"C:\\>ab^C", "", "C:\\>VORLAN"}, 8, 11},
};

class waiting_keys : public testing::TestWithParam<waiting_keys_case> {};

TEST_P(waiting_keys, are_read_at_the_prompt) {
    const waiting_keys_case& c = GetParam();
    pc::machine m{started_command};
    m.start_program();
    text_test::write_closing_notice(m);
    for (uint16_t key : c.keys) ASSERT_TRUE(m.keys().push(key));
    pc::return_to_dos(m);
    EXPECT_EQ(row_text(m, 4), "Advert coded for Vorlanmere BBS");
    EXPECT_EQ(row_text(m, 5), "");
    for (int row = 6; row <= 25; ++row) {
        const size_t i = static_cast<size_t>(row - 6);
        EXPECT_EQ(row_text(m, row), i < c.rows.size() ? c.rows[i] : "") << "row " << row;
    }
    EXPECT_EQ(m.cursor_row() + 1, c.cursor_row);
    EXPECT_EQ(m.cursor_column() + 1, c.cursor_column);
    EXPECT_FALSE(m.keys().key_waiting());
}

// DOS stays at its prompt: keys that come one by one, later, are typed
// on the same line as those left waiting would be.
TEST_P(waiting_keys, come_one_by_one_to_the_same_screen) {
    const waiting_keys_case& c = GetParam();
    // Both machines go through the same program and notice; they differ in when the keys arrive.
    pc::machine waited, one_by_one;
    for (pc::machine* m : {&waited, &one_by_one}) {
        m->start_program();
        text_test::write_closing_notice(*m);
    }
    for (uint16_t key : c.keys) waited.keys().push(key);
    pc::return_to_dos(waited);
    // One prompt object serves the whole loop, because a line may be half done between calls: F2
    // and the character it waits for arrive here in separate ones.
    pc::command_prompt prompt;
    prompt.show(one_by_one);
    // Nothing has been pushed yet, so this also checks that reading an empty buffer returns and
    // leaves the screen alone.
    prompt.read_waiting_keys(one_by_one);
    for (uint16_t key : c.keys) {
        one_by_one.keys().push(key);
        prompt.read_waiting_keys(one_by_one);
    }
    // Compares characters and attributes of the whole screen at once.
    EXPECT_EQ(one_by_one.text_memory(), waited.text_memory());
    EXPECT_EQ(one_by_one.cursor_row(), waited.cursor_row());
    EXPECT_EQ(one_by_one.cursor_column(), waited.cursor_column());
}

INSTANTIATE_TEST_SUITE_P(at_the_prompt, waiting_keys, testing::ValuesIn(waiting_keys_cases),
                         [](const testing::TestParamInfo<waiting_keys_case>& c) { return c.param.name; });

// The command interpreter's line holds 127 characters; more ring the
// bell and are not taken.
TEST(dos_screen, a_full_line_takes_no_more) {
    pc::machine m;
    m.set_video_mode(0x03);
    pc::line_editor editor;
    // Starts with an empty template and no prompt, so the line begins in the top left cell.
    editor.start(m, "");
    for (int i = 0; i < 130; ++i) EXPECT_EQ(editor.take(m, 'a'), pc::line_editor::outcome::editing);
    // The last three of the 130 keys are refused, yet take still reports that the line is being
    // edited.
    EXPECT_EQ(std::string(editor.line()), std::string(127, 'a'));
    EXPECT_EQ(m.cursor_row(), 1);
    // 127 characters fill row 0 with 80 and leave 47 on row 1.
    EXPECT_EQ(m.cursor_column(), 47);
    // A full line can still be entered.
    EXPECT_EQ(editor.take(m, '\r'), pc::line_editor::outcome::entered);
}

// DOS writes through the BIOS teletype: the prompt takes the attribute
// already in its cells, not the program's colours.
TEST(dos_screen, the_prompt_keeps_the_attributes_on_the_screen) {
    pc::machine m;
    // Has to come before start_program, so that the program starts on background 1 and writes the
    // notice in 17h.
    for (size_t i = 1; i < m.text_memory().size(); i += 2) m.text_memory()[i] = 0x1E;
    m.start_program();
    text_test::write_closing_notice(m);   // in 17h; mode 03h left the rest in 07h
    m.keys().push('x');
    pc::return_to_dos(m);
    // The first five cells of row 6: the prompt and the "x" echoed behind it.
    for (int column = 0; column < 5; ++column) EXPECT_EQ(m.text_memory()[2 * (5 * 80 + column) + 1], 0x07) << column;
    // The notice did use the program's colour, so the 07h of the prompt cannot have come from
    // there.
    EXPECT_EQ(m.text_memory()[1], 0x17);
}

}  // namespace
