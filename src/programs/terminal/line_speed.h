// What a line of so many bits per second can carry of each mode.
//
// A mode keeps time on a line when the line carries its whole picture
// in two seconds: the picture is then whole on the caller's screen soon
// after the reveal, and the banner moves several times a second. What a
// whole picture costs was measured on the default advert at 80 x 25
// cells of 8 x 16 pixels (the largest update of an unlimited run: 152 KB
// in sixels, 47 KB in 24-bit colour, 16 KB in 256 colours, 7 KB in 16),
// and grows with the grid's cells (the sixel picture with its pixels).
// The classic terminal's 80 x 25 in 16 colours is the cheapest there is:
// it is shown at any speed.
#pragma once

#include <cstdint>

#include "programs/terminal/capabilities.h"

namespace terminal {

// The least line speed at which `m` keeps time on a terminal of `facts`
// (0: any).
uint32_t least_line_speed(mode m, const terminal_facts& facts);

// `richest` if a line of `bits_per_second` (0: no limit) carries it, else
// the next cheaper mode the terminal shows that the line carries: sixel
// gives way to the half-blocks the terminal would get without sixels
// (`without_sixel`), 24-bit colour to 256, 256 to 16; 16 colours and
// the classic terminal are the last of their kinds.
mode within_line(mode richest, mode without_sixel, const terminal_facts& facts, uint32_t bits_per_second);

}  // namespace terminal
