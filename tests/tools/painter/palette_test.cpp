// The picture palette: the fixed entries and the shape of its ramps.
#include <gtest/gtest.h>

#include "picture_access.h"

namespace {

struct fixed_entry {
    int index;
    dac_colour colour;
};

const fixed_entry fixed_entries[] = {
    {0, {0, 0, 0}},      {1, {0, 0, 42}},     {2, {0, 42, 0}},     {3, {0, 42, 42}},    {4, {42, 0, 0}},
    {5, {42, 0, 42}},    {6, {42, 21, 0}},    {7, {42, 42, 42}},   {8, {21, 21, 21}},   {9, {21, 21, 63}},
    {10, {21, 63, 21}},  {11, {21, 63, 63}},  {12, {63, 21, 21}},  {13, {63, 21, 63}},  {14, {63, 63, 21}},
    {15, {63, 63, 63}},  {16, {59, 59, 59}},  {31, {8, 8, 8}},     {32, {63, 0, 0}},    {47, {16, 0, 0}},
    {48, {0, 0, 0}},     {49, {54, 54, 54}},  {50, {54, 54, 54}},  {51, {54, 54, 54}},  {52, {0, 0, 0}},
    {53, {54, 54, 54}},  {54, {54, 54, 54}},  {55, {54, 54, 54}},  {56, {54, 54, 54}},  {57, {54, 54, 54}},
    {58, {0, 0, 0}},     {59, {0, 0, 0}},     {60, {0, 0, 0}},     {61, {0, 0, 0}},     {62, {0, 0, 0}},
    {63, {0, 0, 0}},     {64, {0, 23, 63}},   {159, {0, 0, 16}},   {160, {63, 63, 21}}, {254, {32, 32, 10}},
    {255, {54, 54, 54}},
};

TEST(picture_palette, fixed_entries_and_ramp_ends_hold_their_colours) {
    for (const fixed_entry& entry : fixed_entries) {
        const dac_colour colour = palette_entry(entry.index);
        EXPECT_EQ(colour.red, entry.colour.red) << "entry " << entry.index;
        EXPECT_EQ(colour.green, entry.colour.green) << "entry " << entry.index;
        EXPECT_EQ(colour.blue, entry.colour.blue) << "entry " << entry.index;
    }
}

struct ramp {
    const char* name;
    int first;
    int last;
};

const ramp ramps[] = {{"grey", 16, 31}, {"red", 32, 47}, {"blue", 64, 159}, {"yellow", 160, 254}};

int component(int index, int which) { return picture_palette[3 * index + which]; }

TEST(picture_palette, ramp_components_never_rise) {
    for (const ramp& r : ramps) {
        for (int which = 0; which < 3; ++which) {
            for (int i = r.first + 1; i <= r.last; ++i) {
                EXPECT_LE(component(i, which), component(i - 1, which)) << r.name << " entry " << i;
            }
        }
    }
}

// Evenly: the steps of a component differ from each other by one level at
// most. The blue ramp's green is the one exception (see below).
TEST(picture_palette, ramp_components_fall_evenly) {
    for (const ramp& r : ramps) {
        for (int which = 0; which < 3; ++which) {
            if (r.first == 64 && which == 1) continue;
            int smallest = 64, largest = -1;
            for (int i = r.first + 1; i <= r.last; ++i) {
                const int step = component(i - 1, which) - component(i, which);
                smallest = step < smallest ? step : smallest;
                largest = step > largest ? step : largest;
            }
            EXPECT_LE(largest - smallest, 1) << r.name << " component " << which;
        }
    }
}

TEST(picture_palette, sky_green_falls_fast_then_is_gone_from_145) {
    EXPECT_GT(component(144, 1), 0);
    for (int i = 145; i <= 159; ++i) EXPECT_EQ(component(i, 1), 0) << "entry " << i;
    // A third of the way to 145 more than half of the green is gone, and
    // the first third loses more than the last.
    EXPECT_LT(2 * component(91, 1), component(64, 1));
    EXPECT_GT(component(64, 1) - component(91, 1), component(118, 1) - component(145, 1));
    for (int i = 64; i <= 159; ++i) EXPECT_EQ(component(i, 0), 0) << "entry " << i;
}

}  // namespace
