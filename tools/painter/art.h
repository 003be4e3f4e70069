// The pieces of the picture, in the order the painter lays them down.
#pragma once

#include <cstdint>

#include "board/eye_shapes.h"
#include "canvas.h"

namespace painter {

void paint_palette(uint8_t levels[768]);
void paint_background(canvas& c);
void paint_small_faces(canvas& c);
void paint_big_face(canvas& c);
bool under_big_face(int x, int y);
void paint_wound(canvas& c);
void paint_signature(canvas& c);

// Eyes whose pupils turn as the eye colours rotate: counter-clockwise in an
// eye on the viewer's left, clockwise in one on the right.
using board::eye_side;
void paint_small_eye(canvas& c, int x, int y, eye_side side);
void paint_big_eye(canvas& c, int x, int y, eye_side side);

// The yellow ramp index for a point of a lit sphere.
uint8_t yellow_for_light(int light);

}  // namespace painter
