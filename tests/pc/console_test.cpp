// The console as the C runtime drove the screen: where bytes land, where
// the cursor goes, what scrolling leaves behind. Rows and columns in the
// tables count from 1, as on the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../notice.h"
#include "pc/machine.h"

namespace {

// A run of characters in one attribute, laid into consecutive cells from its row and column.
struct segment {
    int row, column;
    std::string text;
    uint8_t attribute;
};

// One row of the table: where the cursor starts, what is written, and the cursor and the whole
// screen expected afterwards.
struct console_case {
    const char* name;
    int start_row, start_column;
    uint8_t colour;   // text colour set before writing
    std::vector<std::string> writes;
    int end_row, end_column;
    std::vector<segment> screen;   // every other cell: a space in 07h
};

// Has to stand above the table: both are built at start-up in the order they appear here, and the
// table cuts its blank runs out of this string.
const std::string spaces_80(80, ' ');

// Segments are laid down in order, so a later one may cover part of an earlier one. In
// lf_at_row_25 the "ab" fills columns 3 and 4, the line feed scrolls it to row 24 and the column
// stays 5; the new row 25 is blank in 0Ch, and the "c" covers the last of the five spaces listed
// before it. In closing_notice the last line has 31 characters and ends in a bare line feed, so
// the cursor stops in column 32 of row 5.
const console_case console_cases[] = {
    {"plain_line", 1, 1, 7, {"Hello"}, 1, 6, {{1, 1, "Hello", 0x07}}},
    {"lf_keeps_the_column", 1, 1, 7, {"ab\ncd"}, 2, 5, {{1, 1, "ab", 0x07}, {2, 3, "cd", 0x07}}},
    {"cr_returns_to_column_1", 1, 1, 7, {"abc\rX"}, 1, 2, {{1, 1, "Xbc", 0x07}}},
    {"bel_shows_nothing", 1, 1, 7, {"a\ab"}, 1, 3, {{1, 1, "ab", 0x07}}},
    {"bs_steps_back", 1, 1, 7, {"ab\bc"}, 1, 3, {{1, 1, "ac", 0x07}}},
    {"bs_stops_at_column_1", 1, 2, 7, {"\b\b\bA"}, 1, 2, {{1, 1, "A", 0x07}}},
    {"wrap_past_column_80", 3, 79, 14, {"xyz"}, 4, 2, {{3, 79, "xy", 0x0E}, {4, 1, "z", 0x0E}}},
    {"cursor_follows_across_writes", 2, 1, 7, {"ab", "\n", "c"}, 3, 4, {{2, 1, "ab", 0x07}, {3, 3, "c", 0x07}}},
    {"wrap_at_row_25_scrolls", 25, 80, 14, {"pq"}, 25, 2,
     {{24, 80, "p", 0x0E}, {25, 1, "q", 0x0E}, {25, 2, spaces_80.substr(1), 0x0E}}},
    {"lf_at_row_25_scrolls_with_the_fill_attribute", 25, 3, 12, {"ab\nc"}, 25, 6,
     {{24, 3, "ab", 0x0C}, {25, 1, spaces_80.substr(0, 5), 0x0C}, {25, 5, "c", 0x0C},
      {25, 6, spaces_80.substr(5), 0x0C}}},
    {"closing_notice",
     1,
     1,
     7,
     {text_test::notice_line_1, text_test::notice_line_2, text_test::notice_line_3},
     5,
     32,
     {{1, 1, "\xB3\xDD\xDB  Vorlanmere  \xDB\xDE\xB3", 0x07},
      {2, 1, "\xB3\xDD\xDB 212.555.0147 \xDB\xDE\xB3", 0x07},
      {4, 1, "Advert coded for Vorlanmere BBS", 0x07}}},
};

class console_table : public testing::TestWithParam<console_case> {};

// Builds the full expected screen from the case and compares it cell by cell with the machine's,
// so a stray write anywhere fails as surely as a missing one.
TEST_P(console_table, lands_where_the_runtime_put_it) {
    const console_case& c = GetParam();
    pc::machine m;
    m.set_video_mode(0x03);
    // Comes after the mode set, so that the start attribute is taken from a cleared screen and is
    // 07h.
    m.start_program();
    // The machine counts rows and columns from 0, the table from 1.
    m.set_cursor(c.start_row - 1, c.start_column - 1);
    m.text_colour(c.colour);
    for (const std::string& w : c.writes) m.write_text(w.c_str());

    EXPECT_EQ(m.cursor_row() + 1, c.end_row);
    EXPECT_EQ(m.cursor_column() + 1, c.end_column);
    // Two bytes for each of the 2000 cells: the character at the even offset, its attribute at the
    // odd one.
    std::vector<uint8_t> expected(2 * 80 * 25);
    for (size_t i = 0; i < expected.size(); i += 2) {
        expected[i] = ' ';
        expected[i + 1] = 0x07;
    }
    for (const segment& s : c.screen)
        for (size_t k = 0; k < s.text.size(); ++k) {
            // Row 4, column 1 is cell 240, so its character is byte 480 and its attribute byte
            // 481.
            const size_t cell = (s.row - 1) * 80 + (s.column - 1) + k;
            expected[2 * cell] = static_cast<uint8_t>(s.text[k]);
            expected[2 * cell + 1] = s.attribute;
        }
    for (int cell = 0; cell < 80 * 25; ++cell) {
        EXPECT_EQ(m.text_memory()[2 * cell], expected[2 * cell])
            << "character at row " << cell / 80 + 1 << ", column " << cell % 80 + 1;
        EXPECT_EQ(m.text_memory()[2 * cell + 1], expected[2 * cell + 1])
            << "attribute at row " << cell / 80 + 1 << ", column " << cell % 80 + 1;
    }
}

// GoogleTest puts this into the test's name, so the names in the table must be unique and made of
// letters, digits and underscores.
std::string case_name(const testing::TestParamInfo<console_case>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(runtime_output, console_table, testing::ValuesIn(console_cases), case_name);

TEST(console, scrolling_moves_every_row_up_by_one) {
    pc::machine m;
    m.set_video_mode(0x03);
    m.start_program();
    for (int row = 1; row <= 25; ++row) {
        // Row 25 gets no line end, which leaves the screen full but not yet scrolled.
        const std::string line = "row " + std::to_string(row) + (row < 25 ? "\r\n" : "");
        m.write_text(line.c_str());
    }
    // The line feed on row 25 causes the one scroll: "row 1" is lost, "row 2" is now at the top,
    // and "last" lands on the freed bottom row.
    m.write_text("\r\nlast");
    for (int row = 1; row <= 24; ++row) {
        const std::string want = "row " + std::to_string(row + 1);
        for (size_t k = 0; k < want.size(); ++k)
            EXPECT_EQ(m.text_memory()[2 * (80 * (row - 1) + k)], static_cast<uint8_t>(want[k])) << "row " << row;
    }
    // Byte 3840 is the start of row 25, and the eight bytes are four pairs of character and
    // attribute. The literal is cut after each 07h because a hex escape runs on through following
    // hex digits and would swallow the "a".
    EXPECT_EQ(std::memcmp(&m.text_memory()[2 * 80 * 24], "l\x07" "a\x07" "s\x07" "t\x07", 8), 0);
}

// The expected attribute takes bits 4 to 6 from the start attribute and the low four from the
// colour: 4Eh with colour 7 gives 47h, and F1h with colour 7 gives 77h, since bit 7 is lost.
struct colour_case {
    uint8_t start_attribute;
    uint8_t colour;
    uint8_t written;
};

class text_colour : public testing::TestWithParam<colour_case> {};

// The runtime keeps the background it found under the cursor at program
// start; the colour only replaces the foreground, and blink is dropped.
TEST_P(text_colour, keeps_the_start_background) {
    const colour_case& c = GetParam();
    pc::machine m;
    m.set_video_mode(0x03);
    // Odd offsets hold the attributes. They have to be set before start_program, which reads the
    // one under the cursor.
    for (size_t i = 1; i < m.text_memory().size(); i += 2) m.text_memory()[i] = c.start_attribute;
    m.start_program();
    m.text_colour(c.colour);
    m.write_text("x");
    EXPECT_EQ(m.text_memory()[1], c.written);
}

INSTANTIATE_TEST_SUITE_P(start_attributes, text_colour,
                         testing::Values(colour_case{0x07, 7, 0x07}, colour_case{0x17, 7, 0x17},
                                         colour_case{0x4E, 7, 0x47}, colour_case{0xF1, 7, 0x77},
                                         colour_case{0x17, 14, 0x1E}, colour_case{0x70, 15, 0x7F}),
                         [](const testing::TestParamInfo<colour_case>& c) {
                             // The attribute appears in decimal, so 17h with colour 7 is named
                             // start_23_colour_7.
                             return "start_" + std::to_string(c.param.start_attribute) + "_colour_" +
                                    std::to_string(c.param.colour);
                         });

TEST(console, writes_in_the_start_attribute_until_a_colour_is_set) {
    pc::machine m;
    m.set_video_mode(0x03);
    // The mode set left the cursor in the top left cell, whose attribute is byte 1.
    m.text_memory()[1] = 0x1E;
    m.start_program();
    m.write_text("a");
    EXPECT_EQ(m.text_memory()[1], 0x1E);
}

// The runtimes read the attribute under the cursor through the BIOS and
// kept its colours only: a blinking cell gives a steady start attribute.
TEST(console, starts_without_the_blink_under_the_cursor) {
    pc::machine m;
    m.set_video_mode(0x03);
    // 1Eh with the blink bit, 80h, added.
    m.text_memory()[1] = 0x9E;
    m.start_program();
    EXPECT_EQ(m.console_attribute(), 0x1E);
    m.write_text("a");
    EXPECT_EQ(m.text_memory()[1], 0x1E);
}

// The console's idea of the screen is taken once: the program's mode
// changes neither move it nor give it a new start attribute.
TEST(console, keeps_its_screen_through_the_programs_mode_changes) {
    pc::machine m;
    m.set_video_mode(0x03);
    for (size_t i = 1; i < m.text_memory().size(); i += 2) m.text_memory()[i] = 0x17;
    m.start_program();
    m.set_video_mode(0x13);
    m.set_video_mode(0x03);   // the screen is 07h again, the cursor home
    // Colour 7 joins the background remembered from the 17h screen, so the text comes out in 17h
    // although the cells it lands on now hold 07h.
    m.text_colour(7);
    m.write_text(text_test::notice_line_1);
    EXPECT_EQ(m.text_memory()[0], 0xB3);
    EXPECT_EQ(m.text_memory()[1], 0x17);
    EXPECT_EQ(m.cursor_row(), 1);
    EXPECT_EQ(m.cursor_column(), 0);
}

// No mode is set here because the machine already powers on in mode 03h. Three characters move the
// cursor from column 40 to 43, counted from 0.
TEST(console, moves_the_hardware_cursor) {
    pc::machine m;
    m.start_program();
    m.set_cursor(10, 40);
    m.write_text("abc");
    EXPECT_EQ(m.text_memory()[2 * (10 * 80 + 40)], 'a');
    EXPECT_EQ(m.cursor_row(), 10);
    EXPECT_EQ(m.cursor_column(), 43);
}

// Joins the bytes of all calls but keeps one attribute per call, so the number of attributes also
// tells how many times it was called.
struct recording_sink : pc::console_sink {
    std::string bytes;
    std::vector<uint8_t> attributes;
    void write(const char* b, size_t count, uint8_t attribute) override {
        bytes.append(b, count);
        attributes.push_back(attribute);
    }
};

TEST(console, passes_every_byte_to_its_sink_with_the_attribute) {
    pc::machine m;
    recording_sink sink;
    m.set_console_sink(&sink);
    m.start_program();
    m.text_colour(14);
    m.write_text(text_test::notice_line_1);
    m.text_colour(7);
    m.write_text("\a\b\r\n");
    EXPECT_EQ(sink.bytes, std::string(text_test::notice_line_1) + "\a\b\r\n");
    // Two entries for two write_text calls: each string arrives whole in one call, with the
    // attribute in force at that time. Control bytes are passed on too, although they put no
    // character on the screen.
    EXPECT_EQ(sink.attributes, (std::vector<uint8_t>{0x0E, 0x07}));
}

}  // namespace
