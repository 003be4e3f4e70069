// Reading the compiled-in picture and palette in the tests.
#pragma once

#include <cstdint>

#include "display/display.h"

inline uint8_t pixel_at(int x, int y) { return picture[y * 320 + x]; }

inline dac_colour palette_entry(int index) {
    return {picture_palette[3 * index], picture_palette[3 * index + 1], picture_palette[3 * index + 2]};
}

inline bool operator==(const dac_colour& a, const dac_colour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
