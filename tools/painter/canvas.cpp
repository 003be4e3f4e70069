/*
 * Provides clipped pixel writes and the integer arithmetic for shading, in which sphere_light gets
 * a point's height on the sphere from isqrt.
 */
#include "canvas.h"

namespace painter {

void put(canvas& c, int x, int y, uint8_t colour) {
    if (x >= 0 && x < 320 && y >= 0 && y < 200) c.at[y][x] = colour;
}

// Unlike put, this does not check the position, so callers must stay on the canvas.
uint8_t get(const canvas& c, int x, int y) { return c.at[y][x]; }

// Finds the root's binary digits from the top, rounding down: 10 gives 3.
int isqrt(int64_t n) {
    if (n <= 0) return 0;
    int64_t root = 0;
    int64_t bit = int64_t{1} << 62;
    while (bit > n) bit >>= 2;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<int>(root);
}

int sphere_light(int dx, int dy, int r) {
    // Work in sixteenths of a pixel's width; the light comes from
    // (-3, -4, 12) / 13.
    const int64_t x = int64_t{dx} * 16;
    // 96 / 5 is 16 times 1.2, a pixel's height against its width on the monitor.
    const int64_t y = int64_t{dy} * 96 / 5;
    const int64_t radius = int64_t{r} * 16 + 8;
    // Past the rim the difference is negative and isqrt makes the height 0.
    const int64_t z = isqrt(radius * radius - x * x - y * y);
    const int64_t facing = -3 * x - 4 * y + 12 * z;
    if (facing <= 0) return 0;
    const int64_t light = facing * 1024 / (13 * radius);
    return light > 1024 ? 1024 : static_cast<int>(light);
}

}  // namespace painter
