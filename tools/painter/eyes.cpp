// Eyes drawn for the rotating eye colours, in the shapes every board's
// eyes share (board/eye_shapes.h), with eye white 255.
#include "art.h"
#include "board/eye_shapes.h"

namespace painter {

namespace {

auto on(canvas& c) {
    return [&c](int x, int y, uint8_t colour) { put(c, x, y, colour); };
}

}  // namespace

void paint_small_eye(canvas& c, int x, int y, eye_side side) { board::small_eye(x, y, side, 255, on(c)); }

void paint_big_eye(canvas& c, int x, int y, eye_side side) { board::big_eye(x, y, side, 255, on(c)); }

}  // namespace painter
