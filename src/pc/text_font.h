// The VGA's 8 x 16 text-mode character set, code page 437, as it sits in
// plane 2 for the 80 x 25 text mode: 16 bytes per code point, byte i is
// glyph row i from the top, bit 7 is the leftmost pixel. The character
// generator shows 8 of a cell's 9 dots from the glyph; the ninth is blank,
// or a copy of the eighth for the line-drawing range 192 to 223.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

constexpr int text_glyph_rows = 16;

const std::array<uint8_t, 4096>& text_font_8x16();

}  // namespace pc
