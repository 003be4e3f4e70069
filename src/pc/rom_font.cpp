#include "pc/rom_font.h"

namespace pc {

// Placeholder: solid blocks for every printable character.
namespace {
constexpr std::array<uint8_t, 1024> make() {
    std::array<uint8_t, 1024> t{};
    for (int c = 33; c < 127; ++c)
        for (int r = 1; r < 7; ++r) t[8 * c + r] = 0x7C;
    return t;
}
constexpr std::array<uint8_t, 1024> table = make();
}  // namespace

const std::array<uint8_t, 1024>& rom_font_8x8_table() { return table; }

}  // namespace pc
