// The advert's picture as the painter makes it: 320 x 200 colour indices and
// the 256 DAC levels (red, green, blue, 0 to 63) they select.
#pragma once

#include <cstdint>

#include "base/png_file.h"

namespace painter {

struct painting {
    uint8_t pixels[64000];
    uint8_t palette[768];
};

// Paints the whole picture; the same on every machine, since every step is
// integer arithmetic on fixed shapes.
void paint(painting& out);

// The picture as its PNG file holds it, the palette widened to 8 bits.
png_file::indexed_image as_png_image(const painting& art);

// The picture enlarged to 1280 x 960: four times, and in the 4:3 shape a
// monitor gives the 320 x 200 mode.
png_file::indexed_image enlarged_view(const painting& art);

}  // namespace painter
