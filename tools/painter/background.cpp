// The sky behind the faces: a dark strip at the top, behind the first row
// of faces and the banner, then a gradient that brightens towards the
// bottom of the screen.
#include "art.h"

namespace painter {

namespace {

uint8_t sky_colour(int y) {
    if (y <= 12) return static_cast<uint8_t>(159 - (7 * y + 6) / 12);
    if (y <= 33) return 158;
    if (y >= 187) return 64;
    return static_cast<uint8_t>(139 - 75 * (y - 34) / 153);
}

}  // namespace

void paint_background(canvas& c) {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) put(c, x, y, sky_colour(y));
    }
}

}  // namespace painter
