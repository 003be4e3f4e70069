// The backdrop: eleven by seven small smiling faces, 29 pixels apart. The
// first row sits behind the banner, so where the banner runs (rows 19 to
// 26) its faces are recoloured from the yellow ramp into the dark greys.
#include "art.h"

namespace painter {

namespace {

// A smile with a flat bottom and corners that turn up: the row below the
// face's centre for each column from the middle outwards.
void paint_smile(canvas& c, int x, int y) {
    const int rows[7] = {6, 6, 6, 5, 5, 4, 3};
    for (int dx = 0; dx <= 6; ++dx) {
        put(c, x - dx, y + rows[dx], 8);
        put(c, x + dx, y + rows[dx], 8);
    }
}

// A face the big face would cut through an eye keeps its eyes shut: half
// an eye would leave slivers of white and pupils that wink in and out at
// the big face's edge, and a single open eye would roll on its own.
bool near_big_face(int x, int y) {
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            if (in_disk(dx, dy, 4) && under_big_face(x + dx, y + dy)) return true;
        }
    }
    return false;
}

// A contented arch.
void paint_shut_eye(canvas& c, int x, int y) {
    const int rows[7] = {1, 0, -1, -1, -1, 0, 1};
    for (int dx = -3; dx <= 3; ++dx) put(c, x + dx, y + rows[dx + 3], 0);
}

void paint_small_face(canvas& c, int x, int y) {
    for (int dy = -12; dy <= 12; ++dy) {
        for (int dx = -12; dx <= 12; ++dx) {
            if (!in_round(dx, dy, 12)) continue;
            const bool edge = !in_round(dx - 1, dy, 12) || !in_round(dx + 1, dy, 12) || !in_round(dx, dy - 1, 12) ||
                              !in_round(dx, dy + 1, 12);
            put(c, x + dx, y + dy, edge ? 0 : yellow_for_light(sphere_light(dx, dy, 12)));
        }
    }
    if (near_big_face(x - 5, y - 3) || near_big_face(x + 5, y - 3)) {
        paint_shut_eye(c, x - 5, y - 3);
        paint_shut_eye(c, x + 5, y - 3);
    } else {
        paint_small_eye(c, x - 5, y - 3, eye_side::left);
        paint_small_eye(c, x + 5, y - 3, eye_side::right);
    }
    paint_smile(c, x, y);
}

// In the band only the dark greys 28 to 31, the outlines, the mouth lines
// and the strip's blue remain, so that the banner's yellows stand out.
void darken_band(canvas& c) {
    for (int y = 19; y <= 26; ++y) {
        for (int x = 0; x < 320; ++x) {
            const uint8_t colour = get(c, x, y);
            if (colour >= 160 && colour <= 254) put(c, x, y, static_cast<uint8_t>(28 + (colour - 160) * 4 / 95));
        }
    }
}

}  // namespace

uint8_t yellow_for_light(int light) { return static_cast<uint8_t>(254 - 94 * light / 1024); }

void paint_small_faces(canvas& c) {
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 11; ++column) paint_small_face(c, 14 + 29 * column, 14 + 29 * row);
    }
    darken_band(c);
}

}  // namespace painter
