// A board's DOOR32.SYS, read as the board wrote it or refused with the line at fault.
#include "programs/terminal/door_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "file_folder.h"

namespace {

// One door_facts is used for both parses, so the second text is read over the values the first one
// left.
TEST(door_file, gives_the_line_speed_comm_type_and_emulation) {
    terminal::door_facts f;
    std::string error;
    ASSERT_TRUE(terminal::parse_door_file("2\r\n5\r\n33600\r\nBoard 1.0\r\n7\r\nJo Caller\r\njo\r\n10\r\n55\r\n1\r\n3\r\n", f, error))
        << error;
    EXPECT_EQ(f.comm_type, 2);
    EXPECT_EQ(f.handle, 5);
    EXPECT_EQ(f.line_speed, 33600u);
    EXPECT_EQ(f.emulation, 1);
    // Written with plain new lines, and ending before the emulation.
    ASSERT_TRUE(terminal::parse_door_file("0\n0\n0\nBoard\n", f, error)) << error;
    EXPECT_EQ(f.line_speed, 0u);
    // The first parse left emulation at 1, so an empty value here also shows that a parse clears
    // what an earlier one set.
    EXPECT_FALSE(f.emulation.has_value());
}

TEST(door_file, refuses_what_is_not_one_and_names_the_line) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1 (comm type) is missing"},
        {"7\n0\n0\n", "line 1 (comm type) is not a number from 0 to 2"},
        {"2\n-1\n0\n", "line 2 (comm handle) is not a number from 0 to 1073741824"},
        {"2\n0\n33600 bps\n", "line 3 (line speed) is not a number from 0 to 100000000"},
        {"2\n0\n99999999999999999999\n", "line 3 (line speed) is not a number from 0 to 100000000"},
        {"2\n0\n0\n\n\n\n\n\n\n9\n", "line 10 (emulation) is not a number from 0 to 4"},
    };
    for (const auto& c : cases) {
        terminal::door_facts f;
        std::string error;
        EXPECT_FALSE(terminal::parse_door_file(c.text, f, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(door_file, is_read_as_dos_boards_write_it) {
    const std::string fields[] = {"2", "5", "33600", "Board 1.0", "7", "Jo Caller", "jo", "10", "55", "1", "3"};
    const struct {
        const char* name;
        std::string start, end;
    } ways[] = {
        {"CR LF", "", "\r\n"},
        {"LF", "", "\n"},
        {"CR only", "", "\r"},
        {"LF CR", "", "\n\r"},
        {"a UTF-8 byte order mark, CR LF", "\xEF\xBB\xBF", "\r\n"},
    };
    for (const auto& w : ways) {
        std::string text = w.start;
        for (const std::string& f : fields) text += f + w.end;
        terminal::door_facts f;
        std::string error;
        ASSERT_TRUE(terminal::parse_door_file(text, f, error)) << w.name << ": " << error;
        EXPECT_EQ(f.comm_type, 2) << w.name;
        EXPECT_EQ(f.handle, 5) << w.name;
        EXPECT_EQ(f.line_speed, 33600u) << w.name;
        EXPECT_EQ(f.minutes_left, 55) << w.name;
        EXPECT_EQ(f.emulation, 1) << w.name;
    }
    // Blank lines kept as lines, whichever end they have; a day at most.
    terminal::door_facts f;
    std::string error;
    ASSERT_TRUE(terminal::parse_door_file("2\r0\r0\r\r\r\r\r\r99999\r", f, error)) << error;
    EXPECT_EQ(f.minutes_left, terminal::most_minutes);
    ASSERT_TRUE(terminal::parse_door_file("2\n\r0\n\r0\n\r\n\r\n\r\n\r\n\r\n\r\n\r1\n\r", f, error)) << error;
    EXPECT_FALSE(f.minutes_left.has_value());
    EXPECT_EQ(f.emulation, 1);
}

TEST(door_file, refuses_what_no_board_means_and_says_why) {
    // The first literal is in two pieces because a hex escape takes every hex digit after it, and
    // the 2 would become part of \xFE. Speeds from 1 to 299 are refused with a reason of their
    // own, since they are numbers within the field's range.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"\xFF\xFE" "2\0\r\0\n\0", "written in UTF-16; a drop file is plain text, one byte a character"},
        {"2\r\n0\r\n1\r\n", "line 3 (line speed) 1 is slower than the slowest line taken, 300 bits per second (0 for a local caller)"},
        {"2\r\n0\r\n299\r\n", "line 3 (line speed) 299 is slower than the slowest line taken, 300 bits per second (0 for a local caller)"},
        {"2\n0\n0\n\n\n\n\n\nan hour\n", "line 9 (minutes left) is not a number from 0 to 99999"},
    };
    for (const auto& c : cases) {
        terminal::door_facts f;
        std::string error;
        EXPECT_FALSE(terminal::parse_door_file(c.text, f, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

using door_folder = file_test::fresh_folder;

TEST_F(door_folder, only_a_regular_file_of_a_drop_files_size_is_read) {
    terminal::door_facts f;
    std::string error;
    EXPECT_FALSE(terminal::read_door_file(dir.string(), f, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(terminal::read_door_file(path("none"), f, error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    const std::string big = path("DOOR32.SYS");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read. It begins with three good lines, which leaves its size of 100006 bytes as
    // the reason to refuse it.
    std::ofstream(big) << "2\n0\n0\n" << std::string(100000, 'x');
    EXPECT_FALSE(terminal::read_door_file(big, f, error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

}  // namespace
