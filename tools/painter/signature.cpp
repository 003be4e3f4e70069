// The artist's signature in the lower right corner: a short name in bold
// red letters, set off from the faces beneath by a black outline. It starts
// below the last row of eyes so that it covers no pupil.
#include "art.h"
#include "sprite.h"

namespace painter {

namespace {

const char* const signature_rows[] = {
    "aa   aa            aa   ",
    "bb   bb  bbb  bbbb bb   ",
    "cc   cc cc cc cc   cc cc",
    " dd dd  ddddd  ddd dddd ",
    " dd dd  dd       d ddd  ",
    "  eee    eeee eeee eeee ",
    "   f                 f f",
};

// Darker towards the foot of the letters, like a brush running dry.
const sprite_ink signature_inks[] = {{'a', 32}, {'b', 33}, {'c', 34}, {'d', 35}, {'e', 36}, {'f', 37}};

bool inked(int column, int row) {
    if (row < 0 || row >= 7 || column < 0 || column >= 24) return false;
    return signature_rows[row][column] != ' ';
}

}  // namespace

void paint_signature(canvas& c) {
    const int left = 290, top = 191;
    for (int row = -1; row <= 7; ++row) {
        for (int column = -1; column <= 24; ++column) {
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) near = near || inked(column + dx, row + dy);
            }
            if (near && !inked(column, row)) put(c, left + column, top + row, 0);
        }
    }
    paint_sprite(c, left, top, signature_rows, 7, signature_inks, 6);
}

}  // namespace painter
