#include "pc/machine.h"
#include "pc/scan_out.h"

namespace pc {

// Placeholder until the text-mode font exists: each cell's background.
void scan_out_text(const machine& pc, uint64_t, std::span<rgb32> pixels) {
    const auto dac = dac_to_rgb(pc);
    const auto& text = pc.text_memory();
    for (int y = 0; y < text_height; ++y)
        for (int x = 0; x < text_width; ++x) {
            const int cell = (y / 16) * text_columns + x / 9;
            const uint8_t attribute = text[2 * cell + 1];
            const bool ink = text[2 * cell] != ' ' && (y % 16) > 3 && (y % 16) < 12 && (x % 9) < 7;
            const uint8_t colour = ink ? attribute & 0x0F : (attribute >> 4) & 0x07;
            pixels[y * text_width + x] = dac[pc.attribute_palette()[colour] & pc.dac().pel_mask()];
        }
}

}  // namespace pc
