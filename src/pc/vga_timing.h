// The VGA's CRT timing for the 400-line modes (13h and 03h).
//
// Both modes scan 449 lines per frame with a 25.175 MHz dot clock and 800
// dots per line (mode 03h: 28.322 MHz and 900 dots, the same line rate to
// within a few parts per million): a line lasts 31.778 us and a frame
// 14.268 ms, 70.086 Hz. Lines 0-399 are displayed; the vertical retrace
// pulse covers lines 412 and 413. Input status register 1 (3DAh) reports
// bit 3 during the retrace pulse and bit 0 whenever the display is not
// drawing: from line 400 to the end of the frame, and in every line's
// horizontal blanking (the last 160 of its 800 dots).
#pragma once

#include <cstdint>

#include "pc/clock.h"

namespace pc {

constexpr uint64_t dot_clock_hz = 25'175'000;
constexpr uint64_t dots_per_line = 800;
constexpr uint64_t displayed_dots = 640;
constexpr uint64_t lines_per_frame = 449;
constexpr uint64_t displayed_lines = 400;
constexpr uint64_t retrace_start_line = 412;
constexpr uint64_t retrace_lines = 2;

// Dot-exact times, rounded to the picosecond once per frame position.
constexpr picoseconds dots_to_ps(uint64_t dots) {
    return dots * ps_per_s / dot_clock_hz;
}
constexpr uint64_t dots_per_frame = dots_per_line * lines_per_frame;

// The frame rate as an exact fraction: 25 175 000 / 359 200 = 70.0863 Hz.
constexpr uint64_t frame_rate_numerator = dot_clock_hz;
constexpr uint64_t frame_rate_denominator = dots_per_frame;

// Start of frame n (line 0 of it).
picoseconds frame_start(uint64_t frame);
// The frame in progress at time t.
uint64_t frame_at(picoseconds t);
// Input status register 1 at time t: bit 3 vertical retrace, bit 0 display
// disabled.
uint8_t input_status_at(picoseconds t);
// The same, for a time `into` picoseconds after the start of its frame.
uint8_t input_status_in_frame(picoseconds into);
// The first time after t at which input_status_at changes.
picoseconds next_status_change(picoseconds t);
// The first time after t at which a vertical retrace begins.
picoseconds next_retrace_start(picoseconds t);
// The time frame n has been drawn completely: the end of its line 399.
picoseconds frame_drawn(uint64_t frame);

}  // namespace pc
