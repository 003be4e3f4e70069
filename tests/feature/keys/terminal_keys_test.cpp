// Bytes from a terminal as the BIOS codes of the keys that sent them.
#include "feature/keys/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds the bytes as a single read, then flushes as if the terminal had gone quiet, which settles
// a lone ESC as the Esc key. Without utf8, bytes above ASCII are taken as code page 437. The
// string's length is passed along, so a NUL byte counts as input.
std::vector<uint16_t> decoded(const std::string& bytes, bool utf8 = true, bool quiet_after = true) {
    keys::terminal_input input(utf8);
    std::vector<uint16_t> codes;
    input.feed({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, codes);
    if (quiet_after) input.flush(codes);
    return codes;
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores. Empty codes mean that the bytes must be swallowed without a key.
struct sequence_case {
    const char* name;
    std::string bytes;
    std::vector<uint16_t> codes;
};

class sequences : public testing::TestWithParam<sequence_case> {};

// One read and a flush per case; sequences split over several reads are tested further down.
TEST_P(sequences, give_the_bios_codes) { EXPECT_EQ(decoded(GetParam().bytes), GetParam().codes); }

// In xterm's form the modifier number is 1 plus a bit sum, Shift 1 and Ctrl 4: "1;5D" is
// Ctrl+Left, 0x73E0, and "1;2P" is Shift+F1, 0x5400. UTF-8 goes through Unicode to code page 437:
// C3 A9 is U+00E9, stored as 0x82 with scan code 0. When adding cases, mind that a hex escape
// takes in every hex digit after it, so an ESC followed by a digit or a letter from a to f needs a
// split literal.
INSTANTIATE_TEST_SUITE_P(
    terminal_keys, sequences,
    testing::Values(
        // Characters, by the US key that types them.
        sequence_case{"letter", "a", {0x1E61}}, sequence_case{"capital", "A", {0x1E41}},
        sequence_case{"digit", "1", {0x0231}}, sequence_case{"shifted_digit", "!", {0x0221}},
        sequence_case{"punctuation", "?", {0x353F}}, sequence_case{"space", " ", {0x3920}},
        sequence_case{"enter", "\r", {0x1C0D}}, sequence_case{"tab", "\t", {0x0F09}},
        sequence_case{"backspace_del", "\x7f", {0x0E08}}, sequence_case{"backspace_bs", "\x08", {0x0E08}},
        // Ctrl+C is the PC's key, code 3, as the window gives it.
        sequence_case{"ctrl_c", "\x03", {0x2E03}}, sequence_case{"ctrl_z", "\x1a", {0x2C1A}},
        sequence_case{"ctrl_at", std::string(1, '\0'), {0x0300}},
        sequence_case{"escape_alone", "\x1b", {0x011B}},
        sequence_case{"alt_x", "\x1bx", {0x2D00}},
        // Arrows in both cursor modes, with xterm's modifiers.
        sequence_case{"up", "\x1b[A", {0x48E0}}, sequence_case{"down_ss3", "\x1bOB", {0x50E0}},
        sequence_case{"right", "\x1b[C", {0x4DE0}}, sequence_case{"left_ss3", "\x1bOD", {0x4BE0}},
        sequence_case{"ctrl_left", "\x1b[1;5D", {0x73E0}},
        sequence_case{"home", "\x1b[H", {0x47E0}}, sequence_case{"end_vt", "\x1b[4~", {0x4FE0}},
        sequence_case{"home_rxvt", "\x1b[7~", {0x47E0}}, sequence_case{"insert", "\x1b[2~", {0x52E0}},
        sequence_case{"delete", "\x1b[3~", {0x53E0}}, sequence_case{"page_up", "\x1b[5~", {0x49E0}},
        sequence_case{"page_down", "\x1b[6~", {0x51E0}},
        sequence_case{"ctrl_insert_rxvt", "\x1b[2^", {0x92E0}},
        // Function keys in each dialect.
        sequence_case{"f1_ss3", "\x1bOP", {0x3B00}}, sequence_case{"f4_ss3", "\x1bOS", {0x3E00}},
        sequence_case{"f1_vt", "\x1b[11~", {0x3B00}}, sequence_case{"f5", "\x1b[15~", {0x3F00}},
        sequence_case{"f6", "\x1b[17~", {0x4000}}, sequence_case{"f10", "\x1b[21~", {0x4400}},
        sequence_case{"f12", "\x1b[24~", {0x8600}}, sequence_case{"shift_f1", "\x1b[1;2P", {0x5400}},
        sequence_case{"ctrl_f5", "\x1b[15;5~", {0x6200}}, sequence_case{"f1_console", "\x1b[[A", {0x3B00}},
        sequence_case{"f5_console", "\x1b[[E", {0x3F00}},
        sequence_case{"shift_tab", "\x1b[Z", {0x0F00}},
        // The keypad in application mode (Num Lock off: the cursor keys).
        sequence_case{"keypad_8", "\x1bOx", {0x4800}}, sequence_case{"keypad_enter", "\x1bOM", {0xE00D}},
        sequence_case{"keypad_minus", "\x1bOm", {0x4A2D}},
        // Answers to queries and reports are no keys.
        sequence_case{"device_attributes", "\x1b[?62;4c", {}}, sequence_case{"window_report", "\x1b[8;25;80t", {}},
        sequence_case{"focus_report", "\x1b[I", {}}, sequence_case{"mode_report", "\x1b[?2026;2$y", {}},
        // Beyond ASCII: the character, with no key position.
        sequence_case{"utf8_e_acute", "\xc3\xa9", {0x0082}}, sequence_case{"utf8_box", "\xe2\x94\x82", {0x00B3}},
        sequence_case{"several", "a\x1b[Ab", {0x1E61, 0x48E0, 0x3062}}),
    [](const testing::TestParamInfo<sequence_case>& p) { return std::string(p.param.name); });

// A lone ESC may be the Esc key or the start of a sequence, so feed must give nothing yet and
// report that it is holding. The pending byte lives in the input object, which is why the same
// object must get the later read.
TEST(terminal_keys, escape_is_held_until_the_terminal_is_quiet) {
    keys::terminal_input input;
    std::vector<uint16_t> codes;
    const uint8_t esc = 0x1B;
    input.feed({&esc, 1}, codes);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(input.holding());
    const uint8_t rest[] = {'[', 'B'};   // the rest of Down, in a later read
    input.feed(rest, codes);
    // Down alone: neither an Esc nor a typed '[' or 'B' may come out before it.
    EXPECT_EQ(codes, std::vector<uint16_t>{0x50E0});
    EXPECT_FALSE(input.holding());
}

// The 24 bytes are cut at each of their 23 inner places. A cut at 9 parts the ESC of F1 from its
// "OP", and a cut at 20 parts the two bytes of the accented letter.
TEST(terminal_keys, a_sequence_split_anywhere_gives_the_same_keys) {
    const std::string bytes = "x\x1b[15;5~\x1bOP\x1b[?62;4c\xc3\xa9\x1b[A";
    // The reference is the same decoder given everything in one read, so this test shows only that
    // cuts do not matter; the table above checks the codes themselves.
    const std::vector<uint16_t> whole = decoded(bytes);
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        keys::terminal_input input;
        std::vector<uint16_t> codes;
        input.feed({reinterpret_cast<const uint8_t*>(bytes.data()), cut}, codes);
        input.feed({reinterpret_cast<const uint8_t*>(bytes.data()) + cut, bytes.size() - cut}, codes);
        // Flushed only after both parts. A flush between them would turn an ESC at the cut into
        // the Esc key.
        input.flush(codes);
        EXPECT_EQ(codes, whole) << "cut at " << cut;
    }
}

// One byte per character here, with the same codes as the UTF-8 cases: 0x82 is the accented e, and
// 0xB3 the vertical line.
TEST(terminal_keys, code_page_437_bytes_are_their_characters) {
    EXPECT_EQ(decoded("\x82", false), std::vector<uint16_t>{0x0082});
    EXPECT_EQ(decoded("\xb3", false), std::vector<uint16_t>{0x00B3});
}

// The parameter has 200 digits, far more than an integer holds. The decoder must still skip up to
// the closing '~', give none of it as typed characters, and read the 'a' after it as usual.
TEST(terminal_keys, an_endless_sequence_is_skipped_without_keys) {
    std::string bytes = "\x1b[";
    bytes += std::string(200, '1');
    bytes += "~a";
    EXPECT_EQ(decoded(bytes), std::vector<uint16_t>{0x1E61});
}

}  // namespace
