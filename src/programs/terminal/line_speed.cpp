/*
 * Works out the line speed each display mode needs and steps down to a cheaper mode when the line
 * is too slow. The reference speeds are scaled by the terminal's size, and within_line compares
 * the results with the line's speed.
 */
#include "programs/terminal/line_speed.h"

#include <algorithm>
#include <cstdint>

namespace terminal {

namespace {

// Bits a second for a whole picture in two seconds at 80 x 25 cells of
// 8 x 16 pixels (ten bits a byte on the line).
constexpr uint32_t sixel_speed = 760000, truecolor_speed = 235000, colours_256_speed = 80000,
                   colours_16_speed = 33600;
constexpr uint64_t reference_cells = 80 * 25;

// The product is formed in 64 bits and capped before narrowing. For 256 colours at 132 x 50, 80000
// * 6600 / 2000 gives 264000.
uint32_t scaled(uint32_t speed, uint64_t size, uint64_t reference) {
    return static_cast<uint32_t>(std::min<uint64_t>(UINT32_MAX, speed * size / reference));
}

}  // namespace

uint32_t least_line_speed(mode m, const terminal_facts& facts) {
    // An unknown size counts as 80 x 25.
    const uint64_t cells = facts.columns > 0 && facts.rows > 0
                               ? static_cast<uint64_t>(facts.columns) * static_cast<uint64_t>(facts.rows)
                               : reference_cells;
    switch (m) {
    case mode::sixel: {
        // The sixel picture grows with the text area's pixels.
        const uint64_t cell = facts.cell_width > 0 && facts.cell_height > 0
                                  ? static_cast<uint64_t>(facts.cell_width) * static_cast<uint64_t>(facts.cell_height)
                                  : 8 * 16;
        return scaled(sixel_speed, cells * cell, reference_cells * 8 * 16);
    }
    case mode::truecolor: return scaled(truecolor_speed, cells, reference_cells);
    case mode::colours_256: return scaled(colours_256_speed, cells, reference_cells);
    case mode::colours_16: return scaled(colours_16_speed, cells, reference_cells);
    case mode::cp437:
    case mode::automatic: break;
    }
    return 0;
}

mode within_line(mode richest, mode without_sixel, const terminal_facts& facts, uint32_t bits_per_second) {
    mode m = richest;
    const auto carried = [&](mode candidate) {
        return bits_per_second == 0 || least_line_speed(candidate, facts) <= bits_per_second;
    };
    // If `without_sixel` is itself sixel, 24-bit colour stands in, so that the steps below still
    // apply. Their order lets one call fall several steps: at 57600 on 80 x 25, sixel can pass
    // through 24-bit and 256 colours to 16, which is returned without a check.
    if (m == mode::sixel && !carried(m)) m = without_sixel == mode::sixel ? mode::truecolor : without_sixel;
    if (m == mode::truecolor && !carried(m)) m = mode::colours_256;
    if (m == mode::colours_256 && !carried(m)) m = mode::colours_16;
    return m;
}

}  // namespace terminal
