// The palette fades, watched frame by frame: one step of one unit per
// display frame, subtractive, on the live DAC out and toward the picture
// palette in.
#include <gtest/gtest.h>

#include "bound_machine.h"
#include "display/display.h"
#include "effects/fades.h"

namespace {

using namespace advert_test;

class palette_fades : public bound_machine {
protected:
    void SetUp() override {
        bound_machine::SetUp();
        host.on_frame = [this](const pc::machine& m, uint64_t) { shown.push_back(m.dac().entries()); };
    }
    std::vector<palette> shown;   // the DAC as each frame showed it
};

TEST_F(palette_fades, fade_out_lowers_every_component_by_one_per_frame_from_any_palette) {
    const palette start = fill_dac_at_random(11);
    fade_out_display();
    ASSERT_EQ(shown.size(), 64u);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(shown[k], faded(start, k)) << "after " << k << " steps";
    EXPECT_EQ(machine.dac().entries(), palette{});
}

struct fade_out_case {
    pc::dac_entry start;
    int steps;
    pc::dac_entry shown;
};

class fade_out_steps : public palette_fades, public testing::WithParamInterface<fade_out_case> {};

TEST_P(fade_out_steps, take_one_unit_from_each_component) {
    const fade_out_case& c = GetParam();
    set_dac_entry(100, c.start.red, c.start.green, c.start.blue);
    fade_out_display();
    const pc::dac_entry after = c.steps < 64 ? shown.at(static_cast<size_t>(c.steps))[100] : machine.dac().entries()[100];
    EXPECT_EQ(after, c.shown);
}

INSTANTIATE_TEST_SUITE_P(entries, fade_out_steps,
                         testing::Values(fade_out_case{{63, 10, 0}, 10, {53, 0, 0}},
                                         fade_out_case{{63, 10, 0}, 63, {0, 0, 0}},
                                         fade_out_case{{0, 0, 0}, 1, {0, 0, 0}},
                                         fade_out_case{{0, 0, 0}, 64, {0, 0, 0}},
                                         fade_out_case{{63, 63, 21}, 21, {42, 42, 0}},
                                         fade_out_case{{63, 63, 63}, 64, {0, 0, 0}}),
                         [](const testing::TestParamInfo<fade_out_case>& c) {
                             const pc::dac_entry& s = c.param.start;
                             return "from_" + std::to_string(s.red) + "_" + std::to_string(s.green) + "_" +
                                    std::to_string(s.blue) + "_after_" + std::to_string(c.param.steps);
                         });

TEST_F(palette_fades, fade_in_rises_one_unit_per_frame_to_the_picture_palette_from_any_palette) {
    const palette target = picture_palette_entries();
    for (uint32_t seed : {1u, 2u, 3u}) {
        fill_dac_at_random(seed);
        shown.clear();
        fade_in_to_picture_palette();
        // The frame before the first step still shows what the DAC held;
        // the step for k = 0 is the last and ends the fade.
        ASSERT_EQ(shown.size(), 64u);
        for (int j = 1; j < 64; ++j) EXPECT_EQ(shown[j], faded(target, 64 - j)) << "k = " << 64 - j;
        EXPECT_EQ(machine.dac().entries(), target) << "seed " << seed;
    }
}

// Holds once the painted picture is built in: its entry 7 is (42,42,42).
TEST_F(palette_fades, a_42_42_42_target_stays_black_for_22_steps_then_rises_to_its_value) {
    ASSERT_EQ(picture_palette_entries()[7], (pc::dac_entry{42, 42, 42}));
    fill_dac_at_random(5);
    fade_in_to_picture_palette();
    for (int j = 1; j <= 22; ++j) EXPECT_EQ(shown.at(static_cast<size_t>(j))[7], (pc::dac_entry{0, 0, 0})) << j;
    EXPECT_EQ(shown.at(23)[7], (pc::dac_entry{1, 1, 1})) << "k = 41";
    EXPECT_EQ(machine.dac().entries()[7], (pc::dac_entry{42, 42, 42}));
}

}  // namespace
