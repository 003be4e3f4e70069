// Eyes drawn for the rotating eye colours. Each pupil position has its own
// palette entry; only the entry that holds the dark colour shows, so the
// order of the positions around the eye is the order in which the dark
// colour visits the entries: 48, 51, 50, 49 for the small faces and 52, 57,
// 56, 55, 54, 53 for the large one. The positions below go round
// counter-clockwise on the screen; the right eye mirrors them.
#include "art.h"

namespace painter {

namespace {

const uint8_t small_order[4] = {48, 51, 50, 49};
const int small_places[4][2] = {{0, -2}, {-2, 0}, {0, 2}, {2, 0}};  // top, left, bottom, right

const uint8_t big_order[6] = {52, 57, 56, 55, 54, 53};
// A ring nine pixels across and round on the monitor, starting at the top,
// every 60 degrees.
const int big_places[6][2] = {{0, -7}, {-8, -4}, {-8, 4}, {0, 7}, {8, 4}, {8, -4}};

int mirrored(int dx, eye_side side) { return side == eye_side::left ? dx : -dx; }

void paint_plus(canvas& c, int x, int y, uint8_t colour) {
    put(c, x, y, colour);
    put(c, x - 1, y, colour);
    put(c, x + 1, y, colour);
    put(c, x, y - 1, colour);
    put(c, x, y + 1, colour);
}

// Eye white inside radius `white`, a rim in colour 0 out to `rim`; `round`
// chooses shapes round on the monitor over shapes round in pixels.
void paint_eyeball(canvas& c, int x, int y, int white, int rim, bool round) {
    for (int dy = -rim; dy <= rim; ++dy) {
        for (int dx = -rim; dx <= rim; ++dx) {
            if (round ? in_round(dx, dy, white) : in_disk(dx, dy, white)) {
                put(c, x + dx, y + dy, 255);
            } else if (round ? in_round(dx, dy, rim) : in_disk(dx, dy, rim)) {
                put(c, x + dx, y + dy, 0);
            }
        }
    }
}

}  // namespace

void paint_small_eye(canvas& c, int x, int y, eye_side side) {
    // The four pupils fill seven pixels each way, so this eye is as tall
    // as it is wide in pixels, a little oval on the monitor.
    paint_eyeball(c, x, y, 3, 4, false);
    for (int i = 0; i < 4; ++i) {
        paint_plus(c, x + mirrored(small_places[i][0], side), y + small_places[i][1], small_order[i]);
    }
}

void paint_big_eye(canvas& c, int x, int y, eye_side side) {
    paint_eyeball(c, x, y, 13, 15, true);
    for (int i = 0; i < 6; ++i) {
        const int px = x + mirrored(big_places[i][0], side);
        const int py = y + big_places[i][1];
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                if (in_round(dx, dy, 3)) put(c, px + dx, py + dy, big_order[i]);
            }
        }
    }
}

}  // namespace painter
