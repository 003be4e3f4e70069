// The DOS screen around the program: what it starts from, what DOS shows
// when it returns.
#include <gtest/gtest.h>

#include <string>

#include "notice.h"
#include "pc/bios_video.h"
#include "pc/dos_screen.h"
#include "pc/machine.h"

namespace {

std::string row_text(const pc::machine& m, int row) {   // row from 1
    std::string s;
    for (int column = 0; column < 80; ++column) s += static_cast<char>(m.text_memory()[2 * ((row - 1) * 80 + column)]);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(dos_screen, power_on_shows_the_prompt_with_the_command_typed) {
    pc::machine m;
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

TEST(dos_screen, the_program_takes_07h_from_under_the_cursor) {
    pc::machine m;
    m.start_program();
    m.write_text("x");
    EXPECT_EQ(m.text_memory()[2 * 80], 'x');
    EXPECT_EQ(m.text_memory()[2 * 80 + 1], 0x07);
}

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

}  // namespace
