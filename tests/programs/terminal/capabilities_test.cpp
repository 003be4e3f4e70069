// The terminal's answers told from keys typed meanwhile, and the mode chosen from them.
#include "programs/terminal/capabilities.h"

#include <gtest/gtest.h>

namespace {

using terminal::mode;

std::span<const uint8_t> bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(capabilities, answers_are_taken_and_keys_passed_on) {
    terminal::terminal_facts facts;
    std::vector<uint8_t> rest;
    const std::string heard = "a\x1b[4;400;640t\x1b[6;16;8tb\x1b[8;25;80t\x1b[A\x1b[?63;1;4;22c";
    EXPECT_TRUE(terminal::take_answers(bytes(heard), facts, rest));
    EXPECT_TRUE(facts.answered);
    EXPECT_TRUE(facts.sixel);
    EXPECT_EQ(facts.width, 640);
    EXPECT_EQ(facts.height, 400);
    EXPECT_EQ(facts.cell_width, 8);
    EXPECT_EQ(facts.cell_height, 16);
    EXPECT_EQ(facts.columns, 80);
    EXPECT_EQ(facts.rows, 25);
    EXPECT_EQ(std::string(rest.begin(), rest.end()), "ab\x1b[A");
}

TEST(capabilities, no_device_attributes_yet_is_no_end_of_the_wait) {
    terminal::terminal_facts facts;
    std::vector<uint8_t> rest;
    EXPECT_FALSE(terminal::take_answers(bytes("\x1b[8;25;80t\x1b[?62;22"), facts, rest));
    EXPECT_FALSE(facts.answered);
    EXPECT_FALSE(terminal::take_answers(bytes("\x1b[?62;22c"), facts, rest) && facts.sixel);
}

TEST(choose_mode, is_the_richest_the_terminal_said_it_shows) {
    terminal::terminal_facts answered, silent, sixel;
    answered.answered = true;
    sixel.answered = sixel.sixel = true;
    const struct {
        terminal::terminal_facts facts;
        terminal::surroundings where;
        mode expected;
    } cases[] = {
        {answered, {true, true, true, false, "xterm-256color", "truecolor"}, mode::cp437},   // a door
        {answered, {false, true, false, false, "xterm", ""}, mode::cp437},                   // a socket
        {sixel, {true, true, false, true, "xterm", "truecolor"}, mode::sixel},
        {sixel, {true, true, false, false, "xterm", "truecolor"}, mode::truecolor},   // no sixels built
        {answered, {true, true, false, false, "xterm", "24bit"}, mode::truecolor},
        {answered, {true, true, false, false, "linux", ""}, mode::colours_16},
        {silent, {true, true, false, false, "screen-256color", ""}, mode::colours_256},
        {answered, {true, true, false, false, "vt220", ""}, mode::colours_256},
        {silent, {true, true, false, false, "vt100", ""}, mode::colours_16},
        {silent, {true, false, false, false, "vt100", ""}, mode::cp437},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminal::choose_mode(c.facts, c.where), c.expected) << c.where.term << " " << c.where.colorterm;
}

TEST(mode_names, name_each_mode_once) {
    for (const mode m : {mode::automatic, mode::sixel, mode::truecolor, mode::colours_256, mode::colours_16, mode::cp437}) {
        mode back = mode::automatic;
        EXPECT_TRUE(terminal::mode_from_name(terminal::mode_name(m), back));
        EXPECT_EQ(back, m);
    }
    mode m;
    EXPECT_FALSE(terminal::mode_from_name("ansi", m));
}

}  // namespace
