/*
 * Draws rows of letters by looking each one up in the caller's inks.
 */
#include "sprite.h"

namespace painter {

void paint_sprite(canvas& c, int x, int y, const char* const* rows, int count, const sprite_ink* inks,
                  int ink_count) {
    for (int row = 0; row < count; ++row) {
        // Rows end at their own terminator, so lengths may differ.
        for (int column = 0; rows[row][column] != '\0'; ++column) {
            // A letter missing from the inks draws nothing.
            for (int i = 0; i < ink_count; ++i) {
                if (inks[i].letter == rows[row][column]) put(c, x + column, y + row, inks[i].colour);
            }
        }
    }
}

}  // namespace painter
