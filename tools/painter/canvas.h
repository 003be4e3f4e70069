// The surface the painter draws on, and the integer geometry its shapes
// share. Shapes are tested per pixel against integer circles; lighting is a
// fixed light from the upper left falling on spheres.
#pragma once

#include <cstdint>

#include "board/eye_shapes.h"

namespace painter {

struct canvas {
    uint8_t at[200][320];
};

// Sets a pixel; positions off the canvas are ignored so that shapes may
// run over the edges.
void put(canvas& c, int x, int y, uint8_t colour);
uint8_t get(const canvas& c, int x, int y);

int isqrt(int64_t n);

// Disks round in pixels and round on the monitor, as the eyes use them.
using board::in_disk;
using board::in_round;

// Light on a sphere that looks round on the monitor, r pixels in radius
// across, at (dx, dy) from its centre: 0 (facing away from the light) to
// 1024 (facing it).
int sphere_light(int dx, int dy, int r);

}  // namespace painter
