// vorlanmere-term's command line, read by the programs' one parser.
#include "programs/terminal/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The arguments start at the first option, without the program's name before them.
terminal::options parsed(std::vector<const char*> args) { return terminal::parse_options(args); }

TEST(terminal_options, take_the_mode_the_line_speed_and_the_drop_file) {
    // An option's value may be the next argument or follow an equals sign; both forms are used
    // here.
    const auto o = parsed({"--mode", "cp437", "--bps=33600", "--door", "/bbs/node1/DOOR32.SYS"});
    ASSERT_EQ(o.what, terminal::options::action::run) << o.error;
    EXPECT_EQ(o.shown_as, terminal::mode::cp437);
    EXPECT_EQ(o.bits_per_second, 33600u);
    EXPECT_TRUE(o.bps_given);
    EXPECT_EQ(o.door, "/bbs/node1/DOOR32.SYS");
    const auto plain = parsed({});
    EXPECT_EQ(plain.shown_as, terminal::mode::automatic);
    // bps_given tells a speed that was asked for from the default, which the number alone could
    // not.
    EXPECT_FALSE(plain.bps_given);
    EXPECT_EQ(parsed({"--bps", "0"}).bits_per_second, 0u);
}

// A speed that is a number but too low, such as 100, gets a different message from one that is no
// number. An option given twice is refused even when both values are good.
TEST(terminal_options, refuse_a_bad_command_line_in_one_line) {
    const struct {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--mode", "ansi"}, "--mode: 'ansi' is not one of auto, sixel, truecolor, 256, 16 or cp437"},
        {{"--bps", "100"}, "--bps: '100' is not a whole number from 300 to 100000000, or 0"},
        {{"--bps", "fast"}, "--bps: 'fast' is not a whole number from 0 to 100000000"},
        {{"--mode", "16", "--mode", "256"}, "option '--mode' given twice"},
        {{"--door="}, "--door: needs a file"},
        {{"--colour"}, "unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        const auto o = parsed(c.args);
        EXPECT_EQ(o.what, terminal::options::action::error) << c.error;
        EXPECT_EQ(o.error, c.error);
    }
    // Help asked for first wins over the unknown option after it.
    EXPECT_EQ(parsed({"--help", "--bogus"}).what, terminal::options::action::help);
}

}  // namespace
