// The system ROM's 8 x 8 character font, code points 0 to 127, as the
// BIOS keeps it at F000h:FA6Eh: 8 bytes per glyph, byte i is row i from
// the top, bit 7 is the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

const std::array<uint8_t, 1024>& rom_font_8x8_table();

}  // namespace pc
