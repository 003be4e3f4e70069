// The display layer: palette entries through the DAC ports, the whole
// palette at once, the retrace wait and the reveal's length.
#include <gtest/gtest.h>

#include <cstring>

#include "bound_machine.h"
#include "display/display.h"
#include "pc/vga_timing.h"

namespace {

using namespace advert_test;

class display_layer : public bound_machine {};

// The inputs are signed and 16 bits wide so that a case can ask for components below zero; shown
// is what the DAC must hold afterwards.
struct dac_write_case {
    uint8_t index;
    int16_t red, green, blue;
    pc::dac_entry shown;
};

class dac_writes : public bound_machine, public testing::WithParamInterface<dac_write_case> {};

TEST_P(dac_writes, clamp_below_zero_and_read_back_as_written) {
    const dac_write_case& c = GetParam();
    // Random surroundings make a write to a wrong entry visible. The index doubles as the seed, so
    // a case gives the same palette on every run.
    const palette before = fill_dac_at_random(c.index);
    set_dac_entry(c.index, c.red, c.green, c.blue);
    palette expected = before;
    expected[c.index] = c.shown;
    EXPECT_EQ(machine.dac().entries(), expected) << "only the entry written changes";
    // No DAC component is negative, so a value that get_dac_entry failed to store would still be
    // -1 and fail below.
    int16_t red = -1, green = -1, blue = -1;
    get_dac_entry(c.index, red, green, blue);
    EXPECT_EQ(red, c.shown.red);
    EXPECT_EQ(green, c.shown.green);
    EXPECT_EQ(blue, c.shown.blue);
}

// The negative cases tell clamping from cutting down to a byte: the low byte of -200 is 56, but
// the entry must show 0. The lowest 16-bit value, -32768, must give 0 too.
INSTANTIATE_TEST_SUITE_P(entries, dac_writes,
                         testing::Values(dac_write_case{9, -1, 5, -200, {0, 5, 0}},
                                         dac_write_case{0, 0, 0, 0, {0, 0, 0}},
                                         dac_write_case{255, 63, 63, 63, {63, 63, 63}},
                                         dac_write_case{128, -32768, 63, 0, {0, 63, 0}},
                                         dac_write_case{77, 21, -1, 42, {21, 0, 42}},
                                         dac_write_case{48, 54, 54, 54, {54, 54, 54}}),
                         [](const testing::TestParamInfo<dac_write_case>& c) {
                             // Test names within a suite must be unique, so each case needs an
                             // index of its own.
                             return "entry_" + std::to_string(c.param.index);
                         });

TEST_F(display_layer, get_dac_entry_reads_every_entry_as_the_dac_holds_it) {
    const palette held = fill_dac_at_random(7);
    for (int i = 0; i < 256; ++i) {
        int16_t red, green, blue;
        get_dac_entry(static_cast<uint8_t>(i), red, green, blue);
        EXPECT_EQ((pc::dac_entry{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)}),
                  held[i])
            << "entry " << i;
    }
}

TEST_F(display_layer, blacken_palette_blacks_out_every_entry) {
    fill_dac_at_random(3);
    blacken_palette();
    EXPECT_EQ(machine.dac().entries(), palette{});
}

TEST_F(display_layer, load_picture_palette_after_blacken_leaves_colour_0_black) {
    // Starting from random colours shows that the black comes from the calls below and not from
    // the DAC's initial state.
    fill_dac_at_random(4);
    blacken_palette();
    load_picture_palette();
    EXPECT_EQ(machine.dac().entries(), picture_palette_entries());
    EXPECT_EQ(machine.dac().entries()[0], (pc::dac_entry{0, 0, 0}));
}

// Where in the frame the wait starts, in display lines; 412 and 413 are
// the retrace.
class retrace_waits : public bound_machine, public testing::WithParamInterface<int> {};

TEST_P(retrace_waits, return_at_once_inside_a_retrace_and_at_its_start_otherwise) {
    const int line = GetParam();
    const pc::picoseconds start = pc::frame_start(3) + pc::dots_to_ps(static_cast<uint64_t>(line) * 800 + 100);
    machine.advance(start - machine.now());
    wait_vertical_retrace();
    // The clock has already moved on by the cost of the last port read, so taking that off gives
    // the moment the status was sampled. Bit 3 of the status, the mask 8, is set during vertical
    // retrace.
    const pc::picoseconds last_read = machine.now() - pc::port_access_cost;
    EXPECT_NE(pc::input_status_at(last_read) & 8, 0) << "the last read saw the retrace";
    if (line == 412 || line == 413) {
        EXPECT_EQ(last_read, start) << "one read";
    } else {
        const pc::picoseconds retrace = pc::next_retrace_start(start);
        EXPECT_GE(last_read, retrace);
        EXPECT_LT(last_read, retrace + pc::port_access_cost);
    }
}

INSTANTIATE_TEST_SUITE_P(lines, retrace_waits, testing::Values(0, 200, 399, 411, 412, 413, 414, 448),
                         [](const testing::TestParamInfo<int>& c) { return "line_" + std::to_string(c.param); });

TEST_F(display_layer, reveal_picture_waits_two_seconds_in_all_and_ends_on_the_picture) {
    set_video_mode(0x13);
    const pc::picoseconds start = machine.now();
    reveal_picture();
    // 20100 is 1 + 2 + ... + 200, the rows copied when each of the 200 steps copies one row more
    // than the step before. At 320 bytes a row this is the most time allowed on top of the 200
    // waits of 10 ms, 2000 ms in all.
    const pc::picoseconds copying = 20100ull * 320 * pc::video_byte_cost;
    EXPECT_GE(machine.now() - start, 2000 * ms);
    EXPECT_LE(machine.now() - start, 2000 * ms + copying) << "no wait but the 200 of 10 ms";
    EXPECT_EQ(std::memcmp(machine.graphics_memory().data(), picture, 64000), 0);
}

}  // namespace
