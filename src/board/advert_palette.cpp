/*
 * Holds the advert's fixed colours and measures how well two colours stand apart. DAC levels are
 * turned into linear light, weighted into a luminance and compared as a ratio; banner_contrast
 * takes the worst ratio over the banner's eight rows.
 */
#include "advert_palette.h"

#include <algorithm>
#include <cmath>

namespace board {

const level_colour text_colours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63},  {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

const level_colour banner_yellows[8] = {
    {63, 63, 21}, {60, 60, 20}, {56, 56, 19}, {53, 53, 17}, {50, 50, 16}, {47, 47, 15}, {43, 43, 14}, {40, 40, 13},
};

namespace {

double linear(uint8_t level) {
    const double v = level / 63.0;
    // The sRGB curve: a short straight piece near black, a power above it.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(level_colour c) {
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

}  // namespace

double contrast(level_colour a, level_colour b) {
    // White against black gives 1.05 / 0.05 = 21, in either order.
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

level_colour palette_colour(const png_file::indexed_image& picture, int index) {
    const uint8_t* p = picture.palette.data() + 3 * index;
    return {pc::narrow_8_to_6(p[0]), pc::narrow_8_to_6(p[1]), pc::narrow_8_to_6(p[2])};
}

bool fixed_colour(int index, level_colour& colour) {
    if (index < 16) {
        colour = text_colours[index];
        return true;
    }
    // The first entry of each eye group is dark, so 48 gives eye_dark and 49 eye_white.
    if (index == small_eyes_first || index == big_eyes_first) {
        colour = eye_dark;
        return true;
    }
    if ((index > small_eyes_first && index <= small_eyes_last) || (index > big_eyes_first && index <= big_eyes_last)) {
        colour = eye_white;
        return true;
    }
    return false;
}

double banner_contrast(const png_file::indexed_image& picture, level_colour c) {
    // Starts at the highest ratio there is, so any row can lower it.
    double least = 21;
    for (int row = 0; row < 8; ++row) least = std::min(least, contrast(c, palette_colour(picture, banner_colour(row))));
    return least;
}

}  // namespace board
