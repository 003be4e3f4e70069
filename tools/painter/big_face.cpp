// The large face in the middle of the picture, over the backdrop: a lit
// yellow sphere with a heavy outline, two big eyes and an open grin.
#include "art.h"

namespace painter {

namespace {

// Placed so that its outline crosses the small faces' eyes as seldom as
// the grid allows.
const int face_x = 159;
const int face_y = 109;
const int face_r = 72;

void paint_head(canvas& c) {
    for (int dy = -face_r; dy <= face_r; ++dy) {
        for (int dx = -face_r - 1; dx <= face_r + 1; ++dx) {
            if (!in_round(dx, dy, face_r)) continue;
            const bool rim = !in_round(dx, dy, face_r - 2);
            put(c, face_x + dx, face_y + dy, rim ? 0 : yellow_for_light(sphere_light(dx, dy, face_r)));
        }
    }
}

// Inside the grin: a row of teeth under the upper lip, parted every ten
// pixels, and below them the mouth, darkest at the back and lighter
// towards the lower lip.
uint8_t grin_colour(int dx, int below_upper, int below_centre) {
    const int upper_r = 58;
    if (in_round(dx, below_upper, upper_r + 4)) {
        const int side = dx < 0 ? -dx : dx;
        if (side % 10 == 5) return 21;
        return static_cast<uint8_t>(17 + 3 * side / 48);
    }
    if (in_round(dx, below_upper, upper_r + 5)) return 0;
    const int depth = 31 - (below_centre - 28) / 3;
    return static_cast<uint8_t>(depth < 27 ? 8 : depth > 31 ? 31 : depth);
}

// The grin: the part of a round below the face's centre that lies outside
// a larger round set higher up, so that it tapers into the cheeks. Teeth
// and mouth fill it.
void paint_grin(canvas& c) {
    const int lower_y = face_y + 2, lower_r = 48;
    const int upper_y = face_y - 24, upper_r = 58;
    for (int dy = 0; dy <= lower_r; ++dy) {
        for (int dx = -lower_r - 1; dx <= lower_r + 1; ++dx) {
            const int y = lower_y + dy;
            const int uy = y - upper_y;
            if (!in_round(dx, dy, lower_r) || in_round(dx, uy, upper_r)) continue;
            const bool edge = !in_round(dx, dy, lower_r - 2) || in_round(dx, uy, upper_r + 1);
            put(c, face_x + dx, y, edge ? 0 : grin_colour(dx, uy, y - face_y));
        }
    }
}

}  // namespace

bool under_big_face(int x, int y) { return in_round(x - face_x, y - face_y, face_r); }

void paint_big_face(canvas& c) {
    paint_head(c);
    paint_big_eye(c, face_x - 26, face_y - 18, eye_side::left);
    paint_big_eye(c, face_x + 26, face_y - 18, eye_side::right);
    paint_grin(c);
}

}  // namespace painter
