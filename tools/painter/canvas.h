// The surface the painter draws on, and the integer geometry its shapes
// share. Shapes are tested per pixel against integer circles; lighting is a
// fixed light from the upper left falling on spheres.
#pragma once

#include <cstdint>

namespace painter {

struct canvas {
    uint8_t at[200][320];
};

// Sets a pixel; positions off the canvas are ignored so that shapes may
// run over the edges.
void put(canvas& c, int x, int y, uint8_t colour);
uint8_t get(const canvas& c, int x, int y);

int isqrt(int64_t n);

// Whether (dx, dy) lies in the disk of radius r around the origin, counting
// in pixels; the extra r makes digital circles round instead of pointed at
// the four tips.
inline bool in_disk(int dx, int dy, int r) { return dx * dx + dy * dy <= r * r + r; }

// The same for a shape that looks round on the monitor, where a pixel of
// the 320 x 200 mode is six fifths as tall as it is wide: r pixels across,
// five sixths of that up and down.
inline bool in_round(int dx, int dy, int r) {
    return 25 * 4 * dx * dx + 36 * 4 * dy * dy <= 25 * (2 * r + 1) * (2 * r + 1);
}

// Light on a sphere that looks round on the monitor, r pixels in radius
// across, at (dx, dy) from its centre: 0 (facing away from the light) to
// 1024 (facing it).
int sphere_light(int dx, int dy, int r);

}  // namespace painter
