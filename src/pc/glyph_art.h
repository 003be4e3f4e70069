// Fonts are kept as art in the source: each glyph row is 8 characters,
// '#' for a set dot and '.' for a clear one, leftmost dot first.
#pragma once

#include <string_view>

namespace pc {

// The row's bits (bit 7 the leftmost dot), or -1 when the row is not
// exactly 8 of '#' and '.'.
constexpr int parse_glyph_row(std::string_view line) {
    if (line.size() != 8) return -1;
    int bits = 0;
    for (char c : line) {
        if (c != '#' && c != '.') return -1;
        bits = (bits << 1) | (c == '#' ? 1 : 0);
    }
    return bits;
}

}  // namespace pc
