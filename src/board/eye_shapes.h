// The eyes of the advert's picture, as the painter draws them into
// Vorlanmere's picture and as a board's eyes.txt has them painted into its
// own: each pupil place has its own palette entry, and only the entry that
// holds the dark colour shows, so the order of the places around the eye
// is the order in which the eye-colour rotation moves the dark colour:
// 48, 51, 50, 49 in a small eye, 52, 57, 56, 55, 54, 53 in a big one. The
// places go round counter-clockwise on the screen in the eye on the
// viewer's left of a face; the right eye mirrors them and turns clockwise.
#pragma once

#include <cstdint>

namespace board {

// Whether (dx, dy) lies in the disk of radius r around the origin, counting
// in pixels; the extra r makes digital circles round instead of pointed at
// the four tips.
inline constexpr bool in_disk(int dx, int dy, int r) { return dx * dx + dy * dy <= r * r + r; }

// The same for a shape that looks round on the monitor, where a pixel of
// the 320 x 200 mode is six fifths as tall as it is wide: r pixels across,
// five sixths of that up and down.
inline constexpr bool in_round(int dx, int dy, int r) {
    return 25 * 4 * dx * dx + 36 * 4 * dy * dy <= 25 * (2 * r + 1) * (2 * r + 1);
}

enum class eye_side { left, right };

// How far an eye reaches from its centre, rim included: a small eye is
// 9 x 9 pixels, a big one 31 x 25.
inline constexpr int small_reach_x = 4, small_reach_y = 4;
inline constexpr int big_reach_x = 15, big_reach_y = 12;

inline constexpr uint8_t small_order[4] = {48, 51, 50, 49};
inline constexpr int small_places[4][2] = {{0, -2}, {-2, 0}, {0, 2}, {2, 0}};  // top, left, bottom, right

inline constexpr uint8_t big_order[6] = {52, 57, 56, 55, 54, 53};
// A ring nine pixels across and round on the monitor, starting at the top,
// every 60 degrees.
inline constexpr int big_places[6][2] = {{0, -7}, {-8, -4}, {-8, 4}, {0, 7}, {8, 4}, {8, -4}};

inline constexpr int mirrored(int dx, eye_side side) { return side == eye_side::left ? dx : -dx; }

// Eye white (colour `white`) inside radius `white_radius`, a rim in colour
// 0 out to `rim`; `round` chooses shapes round on the monitor over shapes
// round in pixels. `put(x, y, colour)` sets one pixel.
template <class Put>
void eyeball(int x, int y, int white_radius, int rim, bool round, uint8_t white, Put put) {
    for (int dy = -rim; dy <= rim; ++dy)
        for (int dx = -rim; dx <= rim; ++dx) {
            if (round ? in_round(dx, dy, white_radius) : in_disk(dx, dy, white_radius)) put(x + dx, y + dy, white);
            else if (round ? in_round(dx, dy, rim) : in_disk(dx, dy, rim)) put(x + dx, y + dy, uint8_t{0});
        }
}

// The four pupils fill seven pixels each way, so a small eye is as tall
// as it is wide in pixels, a little oval on the monitor.
template <class Put>
void small_eye(int x, int y, eye_side side, uint8_t white, Put put) {
    eyeball(x, y, 3, 4, false, white, put);
    for (int i = 0; i < 4; ++i) {
        const int px = x + mirrored(small_places[i][0], side), py = y + small_places[i][1];
        const uint8_t colour = small_order[i];
        put(px, py, colour);
        put(px - 1, py, colour);
        put(px + 1, py, colour);
        put(px, py - 1, colour);
        put(px, py + 1, colour);
    }
}

template <class Put>
void big_eye(int x, int y, eye_side side, uint8_t white, Put put) {
    eyeball(x, y, 13, 15, true, white, put);
    for (int i = 0; i < 6; ++i) {
        const int px = x + mirrored(big_places[i][0], side), py = y + big_places[i][1];
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (in_round(dx, dy, 3)) put(px + dx, py + dy, big_order[i]);
    }
}

}  // namespace board
