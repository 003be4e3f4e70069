// The terminal's answers told from keys typed meanwhile, and the mode chosen from them.
#include "programs/terminal/capabilities.h"

#include <gtest/gtest.h>

namespace {

using terminal::mode;

// A view, not a copy, so the string must outlive it. A temporary passed straight into a call lasts
// until the full expression ends, which is enough here.
std::span<const uint8_t> bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(capabilities, answers_are_taken_and_keys_passed_on) {
    terminal::terminal_facts facts;
    std::vector<uint8_t> rest;
    // Size answers give height before width: 4 is the text area in pixels, 6 one cell in pixels, 8
    // the grid in characters. Among the device attributes, 4 stands for sixel. ESC [ A, the up
    // key, opens like an answer but has to come through, in its place after a and b.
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
    // The device attributes lack their closing c, so they do not count yet, and the complete size
    // report before them does not end the wait either.
    EXPECT_FALSE(terminal::take_answers(bytes("\x1b[8;25;80t\x1b[?62;22"), facts, rest));
    EXPECT_FALSE(facts.answered);
    // Only the pair is refused: the attributes, now complete, may end the wait, but without a 4
    // among them they must not turn sixel on.
    EXPECT_FALSE(terminal::take_answers(bytes("\x1b[?62;22c"), facts, rest) && facts.sixel);
}

TEST(choose_mode, is_the_richest_the_terminal_said_it_shows) {
    terminal::terminal_facts answered, silent, sixel;
    answered.answered = true;
    sixel.answered = sixel.sixel = true;
    // In these rows a false first or second flag, or a true third one, leads to cp437, and sixel
    // needs the fourth flag as well as the terminal's answer.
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
        // back starts as automatic, so a lookup that reports success without storing anything
        // fails for the other five modes.
        mode back = mode::automatic;
        EXPECT_TRUE(terminal::mode_from_name(terminal::mode_name(m), back));
        EXPECT_EQ(back, m);
    }
    mode m;
    // ansi is a terminal type that caller_mode knows, not the name of a mode. m stays unset, as
    // only the result is looked at.
    EXPECT_FALSE(terminal::mode_from_name("ansi", m));
}

}  // namespace

namespace {

using terminal::mode;

TEST(caller_mode, is_the_terminal_type_a_telnet_caller_tells) {
    // A shared beginning is not enough: xterm-kitty is known, but xtermish falls to cp437 like
    // unknown. A calling vt100 gets cp437 too, where choose_mode gives 16 colours to one it runs
    // on directly.
    const struct {
        const char* type;
        mode expected;
    } cases[] = {
        {"xterm-256color", mode::colours_256}, {"tmux-256color", mode::colours_256}, {"screen-256color", mode::colours_256},
        {"xterm", mode::colours_16},           {"screen", mode::colours_16},         {"linux", mode::colours_16},
        {"rxvt-unicode", mode::colours_16},    {"putty", mode::colours_16},          {"xterm-direct", mode::truecolor},
        {"xterm-kitty", mode::truecolor},      {"alacritty", mode::truecolor},       {"ansi", mode::cp437},
        {"ansi-bbs", mode::cp437},             {"syncterm", mode::cp437},            {"pcansi", mode::cp437},
        {"vt100", mode::cp437},                {"unknown", mode::cp437},             {"xtermish", mode::cp437},
    };
    for (const auto& c : cases) EXPECT_EQ(terminal::caller_mode(c.type), c.expected) << c.type;
    // As the door sees it: the type told, or none.
    terminal::terminal_facts told, silent;
    told.caller_type = "xterm-256color";
    // On a local terminal, linux means 16 colours. Getting 256 with a type told and cp437 without
    // one shows that the door's own type does not count.
    const terminal::surroundings door{true, true, true, false, "linux", ""};
    EXPECT_EQ(terminal::choose_mode(told, door), mode::colours_256);
    EXPECT_EQ(terminal::choose_mode(silent, door), mode::cp437);
}

TEST(choose_mode, takes_the_next_cheaper_mode_below_the_speed_a_mode_needs) {
    // 80 x 25 cells of 8 x 16 pixels, as measured for the speeds each mode needs.
    terminal::terminal_facts sixel, large;
    sixel.answered = sixel.sixel = true;
    sixel.columns = 80, sixel.rows = 25, sixel.cell_width = 8, sixel.cell_height = 16;
    large = sixel;
    large.columns = 240, large.rows = 75;   // nine times the cells
    const terminal::surroundings truecolor{true, true, false, true, "xterm", "truecolor"};
    const terminal::surroundings plain{true, true, false, true, "xterm-256color", ""};
    const terminal::surroundings board{true, true, true, true, "xterm", "truecolor"};
    // For 80 x 25 cells the rows place the speed needed by sixel above 460800 and up to 921600, by
    // truecolor above 115200 and up to 460800, and by 256 colours above 57600 and up to 115200.
    // For nine times the cells, 921600 is worth 102400 on the small grid, hence 256 colours.
    const struct {
        const terminal::terminal_facts& facts;
        const terminal::surroundings& where;
        uint32_t bps;
        mode expected;
    } cases[] = {
        {sixel, truecolor, 0, mode::sixel},             // no limit
        {sixel, truecolor, 1000000, mode::sixel},
        {sixel, truecolor, 460800, mode::truecolor},    // sixels are too dear, 24-bit colour is not
        {sixel, plain, 460800, mode::colours_256},      // the half-blocks this terminal gets without sixels
        {sixel, truecolor, 115200, mode::colours_256},
        {sixel, truecolor, 57600, mode::colours_16},
        {sixel, truecolor, 33600, mode::colours_16},
        {sixel, truecolor, 2400, mode::colours_16},     // the cheapest a UTF-8 terminal shows
        {sixel, truecolor, 921600, mode::sixel},
        {large, truecolor, 921600, mode::colours_256},  // nine times the cells need a nine times faster line
        {sixel, board, 2400, mode::cp437},              // a board's caller has the cheapest already
    };
    for (const auto& c : cases) {
        // A copy, because rows share their surroundings and each sets its own speed.
        terminal::surroundings where = c.where;
        where.bits_per_second = c.bps;
        EXPECT_EQ(terminal::choose_mode(c.facts, where), c.expected) << c.bps << " bps, " << c.where.colorterm;
    }
    // A need of 0 means that no line is too slow for cp437, so the way down has an end.
    EXPECT_EQ(terminal::least_line_speed(mode::cp437, sixel), 0u);
    EXPECT_GT(terminal::least_line_speed(mode::sixel, sixel), terminal::least_line_speed(mode::truecolor, sixel));
}

TEST(choose_mode, gives_a_vt100_what_a_vt100_shows_and_a_dumb_terminal_plain_text) {
    terminal::terminal_facts answered, dumb_caller;
    answered.answered = true;
    dumb_caller.caller_type = "dumb";
    EXPECT_EQ(terminal::choose_mode(answered, {true, true, false, false, "vt100", ""}), mode::colours_16);
    EXPECT_EQ(terminal::choose_mode(answered, {true, false, false, false, "vt102", ""}), mode::cp437);
    EXPECT_TRUE(terminal::plain_text_only(answered, {true, true, false, false, "dumb", ""}));
    EXPECT_FALSE(terminal::plain_text_only(answered, {true, true, false, false, "xterm", ""}));
    // With the third flag set, the type the caller told decides: a dumb caller gets plain text
    // although term says xterm.
    EXPECT_TRUE(terminal::plain_text_only(dumb_caller, {true, true, true, false, "xterm", ""}));
    EXPECT_FALSE(terminal::plain_text_only(answered, {true, true, true, false, "dumb", ""}));   // the caller's type counts
}

TEST(alternate_screen, is_used_only_where_there_is_one) {
    // GNU screen is told by a flag because the name cannot settle it: tmux may run under
    // screen-256color too, so that type gives true without the flag and false with it.
    const struct {
        const char* term;
        bool gnu_screen, expected;
    } cases[] = {
        {"xterm-256color", false, true}, {"tmux-256color", false, true}, {"screen-256color", false, true},
        {"screen-256color", true, false}, {"linux", false, false},       {"vt100", false, false},
        {"dumb", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminal::has_alternate_screen({true, true, false, false, c.term, ""}, c.gnu_screen), c.expected)
            << c.term << (c.gnu_screen ? " in GNU screen" : "");
}

TEST(take_answers, bound_every_size_to_a_real_terminal_s) {
    terminal::terminal_facts facts;
    std::vector<uint8_t> rest;
    // Sizes beyond the limits are cut down, not refused, and the answers still count as taken:
    // nothing of them stays in rest to pass for typed keys.
    const std::string answers = "\x1b[8;65535;65535t\x1b[6;65535;65535t\x1b[4;99999;99999t\x1b[?62;4c";
    EXPECT_TRUE(terminal::take_answers({reinterpret_cast<const uint8_t*>(answers.data()), answers.size()}, facts, rest));
    EXPECT_EQ(facts.columns, cells::largest_columns);
    EXPECT_EQ(facts.rows, cells::largest_rows);
    EXPECT_EQ(facts.cell_width, cells::largest_cell_pixels);
    EXPECT_EQ(facts.cell_height, cells::largest_cell_pixels);
    EXPECT_LE(facts.width, cells::largest_columns * cells::largest_cell_pixels);
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(terminal::bounded(-5, 10), 0);
    // The value has to be compared before it is narrowed: the low 32 bits of 2 to the 40th are all
    // zero, so an int parameter would give 0 here, not 10.
    EXPECT_EQ(terminal::bounded(1LL << 40, 10), 10);
}

}  // namespace
