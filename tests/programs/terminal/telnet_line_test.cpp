// The telnet layer of a door's line: what reaches the keyboard, what goes
// back on the wire.
#include "programs/terminal/telnet_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

bytes of(const std::string& s) { return {s.begin(), s.end()}; }

// The data `chunks` give the keyboard, fed one read after another.
std::string keys_of(terminal::telnet_line& line, const std::vector<std::string>& chunks, std::string& wire) {
    bytes data;
    for (const std::string& c : chunks) line.receive(of(c), data, wire);
    return {data.begin(), data.end()};
}

TEST(telnet_line, commands_and_negotiation_never_reach_the_keyboard_and_enter_is_one_cr) {
    const struct {
        const char* name;
        std::vector<std::string> chunks;
        std::string keys;
    } cases[] = {
        {"CR NUL", {"\r", std::string(1, '\0')}, "\r"},
        {"CR NUL in one read", {std::string("a\r\0b", 4)}, "a\rb"},
        {"CR LF", {"\r\n"}, "\r"},
        {"a lone CR", {"\ra"}, "\ra"},
        {"two Enters", {std::string("\r\0\r\n", 4)}, "\r\r"},
        {"NOP, AYT, GA, a break", {"a\xff\xf1" "b\xff\xf6\xff\xf9\xff\xf3" "c"}, "abc"},
        {"a window size, split over reads", {std::string("x\xff\xfa\x1f\x00", 5), std::string("\x50\x00\x19\xff", 4), "\xf0y"}, "xy"},
        {"an IAC doubled is one 255", {"\xff\xff"}, "\xff"},
        {"negotiation", {"\xff\xfb\x18\xff\xfd\x01\xff\xfc\x1f" "z"}, "z"},
        {"a terminal type", {std::string("\xff\xfa\x18\x00VT100\xff\xf0q", 12)}, "q"},
    };
    for (const auto& c : cases) {
        terminal::telnet_line line;
        std::string wire;
        EXPECT_EQ(keys_of(line, c.chunks, wire), c.keys) << c.name;
    }
}

TEST(telnet_line, tells_the_callers_size_and_type_and_answers_what_is_asked) {
    terminal::telnet_line line;
    std::string wire;
    line.open(wire);
    // BINARY both ways, NAWS and TTYPE asked for, the type asked at once.
    for (const std::string& asked : {std::string("\xff\xfb\x00", 3), std::string("\xff\xfd\x00", 3), std::string("\xff\xfd\x1f"),
                                     std::string("\xff\xfd\x18"), std::string("\xff\xfa\x18\x01\xff\xf0")})
        EXPECT_NE(wire.find(asked), std::string::npos) << "not asked: " << testing::PrintToString(asked);
    wire.clear();
    // 65535 x 65535, each 0xFF doubled.
    keys_of(line, {"\xff\xfa\x1f" + std::string(8, '\xff') + "\xff\xf0", std::string("\xff\xfa\x18\x00XTERM-256color\xff\xf0", 20)}, wire);
    EXPECT_EQ(line.columns(), 65535);   // bounded by the host, not here
    EXPECT_EQ(line.rows(), 65535);
    EXPECT_TRUE(line.take_resized());
    EXPECT_FALSE(line.take_resized());
    EXPECT_EQ(line.terminal_type(), "xterm-256color");
    // An option the door does not do is refused; one it does is agreed.
    wire.clear();
    keys_of(line, {"\xff\xfd\x27"}, wire);   // DO NEW-ENVIRON
    EXPECT_EQ(wire, "\xff\xfc\x27");
    wire.clear();
    keys_of(line, {"\xff\xfd\x01"}, wire);   // DO ECHO, as the board left it
    EXPECT_EQ(wire, "\xff\xfb\x01");
}

TEST(telnet_line, asks_the_size_again_of_a_caller_that_told_it_to_the_board_only) {
    terminal::telnet_line line;
    std::string wire;
    line.open(wire);
    wire.clear();
    ASSERT_TRUE(line.ask_size_again(wire));
    EXPECT_EQ(wire, "\xff\xfe\x1f\xff\xfd\x1f");
    wire.clear();
    EXPECT_FALSE(line.ask_size_again(wire)) << "asked once only";
    // The caller's WONT, then WILL and its size, as RFC 1143 has it.
    keys_of(line, {"\xff\xfc\x1f\xff\xfb\x1f\xff\xfa\x1f" + std::string("\x00\x64\x00\x1e", 4) + "\xff\xf0"}, wire);
    EXPECT_EQ(line.columns(), 100);
    EXPECT_EQ(line.rows(), 30);
    // A caller that said WONT to the door itself is not asked again.
    terminal::telnet_line refusing;
    refusing.open(wire);
    keys_of(refusing, {"\xff\xfc\x1f"}, wire);
    EXPECT_FALSE(refusing.ask_size_again(wire));
}

TEST(telnet_line, sends_255_doubled) {
    terminal::telnet_line line;
    std::string wire;
    line.send(std::string("a\xff" "b\xff\xff", 5), wire);
    EXPECT_EQ(wire, std::string("a\xff\xff" "b\xff\xff\xff\xff", 8));
}

}  // namespace
