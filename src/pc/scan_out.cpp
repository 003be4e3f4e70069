/*
 * Turns the machine's video memory and DAC into RGB pixels without changing the machine.
 * scan_out() sets the image size from the current mode and passes the work to the graphics or text
 * routine. The graphics path builds a 256-entry colour table once per call, then looks up each
 * pixel.
 */
#include "pc/scan_out.h"

#include "pc/machine.h"

namespace pc {

std::array<rgb32, 256> dac_to_rgb(const machine& pc) {
    std::array<rgb32, 256> table{};
    const auto& entries = pc.dac().entries();
    for (int i = 0; i < 256; ++i) {
        const dac_entry& e = entries[i];
        // Components 63, 32, 0 expand to 255, 130, 0 and pack as 0xFF8200.
        table[i] = static_cast<rgb32>(expand_6_to_8(e.red)) << 16 | static_cast<rgb32>(expand_6_to_8(e.green)) << 8 |
                   expand_6_to_8(e.blue);
    }
    return table;
}

void scan_out_13h(const machine& pc, std::span<rgb32> pixels) {
    scan_out_13h_rows(pc, 0, graphics_height, pixels);
}

void scan_out_13h_rows(const machine& pc, int first, int last, std::span<rgb32> pixels) {
    // Fold the PEL mask into the table once, so the pixel loop is a plain
    // lookup.
    const std::array<rgb32, 256> dac = dac_to_rgb(pc);
    std::array<rgb32, 256> table;
    const uint8_t mask = pc.dac().pel_mask();
    // With a mask of 0x0F, byte 0x13 shows entry 3.
    for (int i = 0; i < 256; ++i) table[i] = dac[i & mask];
    const uint8_t* memory = pc.graphics_memory().data();
    const int end = last * graphics_width;
    for (int i = first * graphics_width; i < end; ++i) pixels[i] = table[memory[i]];
}

void scan_out(const machine& pc, uint64_t frame, screen_image& image) {
    if (pc.mode() == 0x13) {
        image.width = graphics_width;
        image.height = graphics_height;
        scan_out_13h(pc, image.pixels);
    } else {
        image.width = text_width;
        image.height = text_height;
        scan_out_text(pc, frame, image.pixels);
    }
}

}  // namespace pc
