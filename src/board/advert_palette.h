// The palette entries the advert's code gives a meaning, and how readable
// the banner is over a colour. Colours here are DAC levels, 0 to 63.
//
//   0-15      the text colours: the closing notice fades in towards
//             entries 0 and 7, and loading the palette must leave a
//             cleared screen black
//   48-51     the small eyes' group: 48 starts dark, 49-51 light
//   52-57     the big eyes' group: 52 starts dark, 53-57 light
//   160, 170, ... 230   the banner's eight row colours, top row first
//
// The banner runs through picture rows 19 to 26 (the band).
#pragma once

#include <cstdint>

#include "base/png_file.h"
#include "pc/scan_out.h"

namespace board {

struct level_colour {
    uint8_t red, green, blue;
};

extern const level_colour text_colours[16];
inline constexpr level_colour eye_dark = {0, 0, 0};
inline constexpr level_colour eye_white = {54, 54, 54};
inline constexpr int small_eyes_first = 48, small_eyes_last = 51;
inline constexpr int big_eyes_first = 52, big_eyes_last = 57;
inline constexpr int band_first_row = 19, band_last_row = 26;
inline constexpr int banner_colour(int row) { return 160 + 10 * row; }
// Vorlanmere's banner colours, a yellow that darkens row by row.
extern const level_colour banner_yellows[8];

// Contrast of two colours as the ratio of their relative luminances
// (each plus 0.05), 1 for equal colours up to 21 for black and white.
double contrast(level_colour a, level_colour b);
// Below this the banner's letters blur into what lies under them. Grey
// (21, 21, 21) under the darkest yellow of the banner gives 2.7.
inline constexpr double least_contrast = 2.5;

// Entry `index` of a PNG palette (8-bit components widened from levels).
level_colour palette_colour(const png_file::indexed_image& picture, int index);
// The starting colour the advert needs in `index`, when it needs one.
bool fixed_colour(int index, level_colour& colour);
// The lowest contrast of colour `c` with the picture's banner colours.
double banner_contrast(const png_file::indexed_image& picture, level_colour c);

}  // namespace board
