// The eye colours: two runs of DAC entries rotating one place per call,
// read back from the DAC each time, nothing else touched.
#include <gtest/gtest.h>

#include "bound_machine.h"
#include "display/display.h"
#include "effects/eye_colours.h"

namespace {

using namespace advert_test;

// The counts take in a full turn of the group of 4, one of the group of 6, and 12, where both are
// back; 13 must then look like 1.
class eye_rotations : public bound_machine, public testing::WithParamInterface<int> {};

TEST_P(eye_rotations, move_each_group_round_and_touch_nothing_else) {
    const int rotations = GetParam();
    const palette start = fill_dac_at_random(static_cast<uint32_t>(rotations));
    for (int i = 0; i < rotations; ++i) rotate_eye_colours();
    EXPECT_EQ(machine.dac().entries(), rotated_eyes(start, rotations));
}

INSTANTIATE_TEST_SUITE_P(counts, eye_rotations, testing::Values(1, 2, 3, 4, 5, 6, 12, 13),
                         [](const testing::TestParamInfo<int>& c) { return std::to_string(c.param) + "_rotations"; });

class eye_colours : public bound_machine {};

TEST_F(eye_colours, four_and_six_rotations_bring_each_group_back_and_twelve_both) {
    const palette start = fill_dac_at_random(99);
    // Both bounds are inclusive, hence the + 1 on the end iterator.
    auto group = [this](int first, int last) {
        return std::vector<pc::dac_entry>(machine.dac().entries().begin() + first,
                                          machine.dac().entries().begin() + last + 1);
    };
    const auto a = group(48, 51), b = group(52, 57);
    for (int n = 1; n <= 12; ++n) {
        rotate_eye_colours();
        // The comparison must also fail between full turns, which works only while the random
        // colours in a group differ enough not to repeat early. The groups have 4 and 6 entries,
        // so both first return together at 12, their least common multiple.
        EXPECT_EQ(group(48, 51) == a, n % 4 == 0) << n;
        EXPECT_EQ(group(52, 57) == b, n % 6 == 0) << n;
    }
    EXPECT_EQ(machine.dac().entries(), start);
}

TEST_F(eye_colours, rotate_dac_range_gives_each_entry_the_colour_above_and_the_last_the_first) {
    const palette start = fill_dac_at_random(17);
    // Entries 10 to 13 lie outside the eye groups, so this tests the range function by itself,
    // with both ends included.
    rotate_dac_range(10, 13);
    palette expected = start;
    expected[10] = start[11];
    expected[11] = start[12];
    expected[12] = start[13];
    expected[13] = start[10];
    EXPECT_EQ(machine.dac().entries(), expected);
}

TEST_F(eye_colours, rotating_waits_for_nothing) {
    const pc::picoseconds start = machine.now();
    rotate_eye_colours();
    // The groups hold 4 + 6 = 10 entries. Each is read once and written once at four port accesses
    // a time, the index and three components, which makes 80 accesses. The exact match leaves no
    // room for a retrace wait.
    EXPECT_EQ(machine.now() - start, 20 * 4 * pc::port_access_cost) << "ten reads and ten writes of an entry";
}

// Holds once the painted picture is built in: each group starts with one
// dark pupil (48, 52) among eye whites.
TEST_F(eye_colours, the_pupils_move_round_the_eyes_from_the_picture_palette) {
    load_picture_palette();
    const pc::dac_entry dark{0, 0, 0}, light{54, 54, 54};
    // Each entry takes the colour of the one above, so the dark colour moves down one entry per
    // call and goes from the first entry to the last. After 6 rotations group b is back at 52
    // while group a, at 6 % 4 = 2, is at 50.
    const int group_a[] = {48, 51, 50, 49, 48};
    const int group_b[] = {52, 57, 56, 55, 54, 53, 52};
    for (int n = 0; n <= 6; ++n) {
        for (int e = 48; e <= 51; ++e)
            EXPECT_EQ(machine.dac().entries()[e], e == group_a[n % 4] ? dark : light) << n << " rotations, entry " << e;
        for (int e = 52; e <= 57; ++e)
            EXPECT_EQ(machine.dac().entries()[e], e == group_b[n % 6] ? dark : light) << n << " rotations, entry " << e;
        // Rotating after the checks lets n = 0 test the palette as loaded.
        rotate_eye_colours();
    }
}

}  // namespace
