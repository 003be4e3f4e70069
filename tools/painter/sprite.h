// Small hand-drawn pieces, kept as rows of letters that each stand for a
// colour; a space leaves the canvas as it is.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace painter {

struct sprite_ink {
    char letter;
    uint8_t colour;
};

// Draws `rows` (each `width` letters) with its top left corner at (x, y).
void paint_sprite(canvas& c, int x, int y, const char* const* rows, int count, const sprite_ink* inks,
                  int ink_count);

}  // namespace painter
