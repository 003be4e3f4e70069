// The video BIOS's default palettes and attribute mappings.
//
// Mode 13h loads a 256-colour palette: the sixteen text colours, a grey
// ramp, nine rings of 24 hues (three brightnesses, each at three
// saturations) and eight blacks. Mode 03h loads the 64-colour EGA palette
// into DAC entries 0-63 (index bits ..rgbRGB, each capital bit adds 42 to
// its component and each small bit 21) and points the attribute palette
// registers at the sixteen text colours among them: colours 0-5 and 7 at
// the same entries, brown (6) at entry 20 and the bright colours 8-15 at
// 56-63. The values are computed from these rules, not copied from a ROM.
#pragma once

#include <array>
#include <cstdint>

#include "pc/vga_dac.h"

namespace pc {

const std::array<dac_entry, 256>& default_palette_13h();
const std::array<dac_entry, 64>& text_palette_03h();
const std::array<uint8_t, 16>& attribute_palette_03h();
const std::array<uint8_t, 16>& attribute_palette_13h();

}  // namespace pc
