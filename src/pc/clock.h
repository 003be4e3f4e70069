// The PC's virtual clock and the cost model that paces programs on it.
//
// Time on the emulated PC is virtual: it moves only when the program does
// something that takes time on a real machine. The costs below are those
// of a 486-class PC with a local-bus VGA card, the machine the advert was
// paced for. Time is kept in picoseconds so that the VGA's dot-clock
// timing is exact and never drifts over a long run.
#pragma once

#include <cstdint>

namespace pc {

using picoseconds = uint64_t;

constexpr picoseconds ps_per_ns = 1'000;
constexpr picoseconds ps_per_us = 1'000'000;
constexpr picoseconds ps_per_ms = 1'000'000'000;
constexpr picoseconds ps_per_s = 1'000'000'000'000;

// An IN or OUT to an ISA-decoded VGA register takes about a microsecond
// on such a machine: the bus cycle, not the CPU, sets the pace. With it a
// palette fade step (2048 accesses) outlasts a vertical retrace, so each
// step lands in a frame of its own.
constexpr picoseconds port_access_cost = 1 * ps_per_us;

// A byte written into video memory over a local bus: about 20 MB/s for
// REP MOVSB into A000h. The reveal's 20 100 row copies take 0.32 s.
constexpr picoseconds video_byte_cost = 50 * ps_per_ns;

}  // namespace pc
