// The picture palette: the text colours, then ramps that each fall evenly
// from their first to their last level, so that shading steps look alike
// across a ramp.
#include "art.h"

namespace painter {

namespace {

const uint8_t text_colours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63},  {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

void set(uint8_t levels[768], int index, int red, int green, int blue) {
    levels[3 * index] = static_cast<uint8_t>(red);
    levels[3 * index + 1] = static_cast<uint8_t>(green);
    levels[3 * index + 2] = static_cast<uint8_t>(blue);
}

// Step i of n - 1 from `from` to `to`, rounded to the nearest level.
int even_step(int from, int to, int i, int n) {
    return from - ((from - to) * 2 * i + (n - 1)) / (2 * (n - 1));
}

void ramp(uint8_t levels[768], int first, int n, const int from[3], const int to[3]) {
    for (int i = 0; i < n; ++i) {
        set(levels, first + i, even_step(from[0], to[0], i, n), even_step(from[1], to[1], i, n),
            even_step(from[2], to[2], i, n));
    }
}

// The blue ramp's green dies away quadratically, so the sky is cyan only
// near its brightest end; it is gone 81 entries in.
int sky_green(int i) {
    if (i >= 81) return 0;
    const int left = 81 - i;
    return (23 * left * left + 6560) / 6561;
}

}  // namespace

void paint_palette(uint8_t levels[768]) {
    for (int i = 0; i < 768; ++i) levels[i] = 0;
    for (int i = 0; i < 16; ++i) set(levels, i, text_colours[i][0], text_colours[i][1], text_colours[i][2]);
    const int grey_from[3] = {59, 59, 59}, grey_to[3] = {8, 8, 8};
    ramp(levels, 16, 16, grey_from, grey_to);
    const int red_from[3] = {63, 0, 0}, red_to[3] = {16, 0, 0};
    ramp(levels, 32, 16, red_from, red_to);
    for (int i = 49; i <= 51; ++i) set(levels, i, 54, 54, 54);
    for (int i = 53; i <= 57; ++i) set(levels, i, 54, 54, 54);
    for (int i = 0; i < 96; ++i) set(levels, 64 + i, 0, sky_green(i), even_step(63, 16, i, 96));
    const int yellow_from[3] = {63, 63, 21}, yellow_to[3] = {32, 32, 10};
    ramp(levels, 160, 95, yellow_from, yellow_to);
    set(levels, 255, 54, 54, 54);
}

}  // namespace painter
