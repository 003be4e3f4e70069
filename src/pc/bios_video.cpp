/*
 * Builds the default palettes and attribute maps at compile time and hands them out by reference.
 * The EGA rule gives the 64 text colours, the 03h map picks sixteen of them, and the 256-colour
 * palette opens with those sixteen. Each table must therefore be defined before the one that reads
 * it.
 */
#include "pc/bios_video.h"

namespace pc {

namespace {

// Bit pairs 2/5, 1/4 and 0/3 drive red, green and blue: 20 has bits 4 and 2 set, giving {42, 21,
// 0}.
constexpr dac_entry ega_colour(int bits) {
    auto component = [bits](int high, int low) {
        return static_cast<uint8_t>(((bits >> high) & 1) * 42 + ((bits >> low) & 1) * 21);
    };
    return {component(2, 5), component(1, 4), component(0, 3)};
}

constexpr std::array<dac_entry, 64> make_text_palette() {
    std::array<dac_entry, 64> p{};
    for (int i = 0; i < 64; ++i) p[i] = ega_colour(i);
    return p;
}

constexpr std::array<uint8_t, 16> make_attribute_palette_03h() {
    std::array<uint8_t, 16> a{};
    for (int i = 0; i < 8; ++i) a[i] = static_cast<uint8_t>(i);
    a[6] = 20;
    for (int i = 8; i < 16; ++i) a[i] = static_cast<uint8_t>(56 + i - 8);
    return a;
}

constexpr std::array<dac_entry, 64> text_palette = make_text_palette();
constexpr std::array<uint8_t, 16> attribute_03h = make_attribute_palette_03h();

// One of 24 hues around the colour wheel at full saturation: each
// component rises, holds, falls and rests in steps of a quarter sextant.
constexpr int hue_component(int hue, int offset) {
    const int h = (hue + offset) % 24;
    if (h < 4) return 4;           // full
    if (h < 8) return 8 - h;       // falling
    if (h < 16) return 0;          // off
    if (h < 20) return h - 16;     // rising
    return 4;
}

constexpr std::array<dac_entry, 256> make_palette_13h() {
    std::array<dac_entry, 256> p{};
    // Mode 13h's attribute map is the identity, so the 03h mapping is resolved here: entry 6 takes
    // text colour 20.
    for (int i = 0; i < 16; ++i) p[i] = text_palette[attribute_03h[i]];
    for (int i = 0; i < 16; ++i) {
        // The formula would give 60 + 4 = 64 for the last step, past the DAC's six-bit maximum, so
        // that one is pinned at 63.
        const auto g = static_cast<uint8_t>(i == 15 ? 63 : i * 4 + (i + 1) / 4);
        p[16 + i] = {g, g, g};
    }
    constexpr int brightness[3] = {63, 28, 16};
    constexpr int floor_share[3] = {0, 2, 3};   // quarters of brightness added to every component
    for (int b = 0; b < 3; ++b) {
        for (int s = 0; s < 3; ++s) {
            const int top = brightness[b];
            const int base = top * floor_share[s] / 5;
            for (int hue = 0; hue < 24; ++hue) {
                auto level = [&](int offset) {
                    return static_cast<uint8_t>(base + (top - base) * hue_component(hue, offset) / 4);
                };
                // The offsets set the components a third of the wheel apart: hue 0 gets hue
                // components 4, 0, 0 (red) and hue 4 gets 4, 4, 0 (yellow). The last ring ends at
                // 32 + 8 * 24 + 23 = 247.
                p[32 + (b * 3 + s) * 24 + hue] = {level(0), level(16), level(8)};
            }
        }
    }
    return p;   // 248-255 stay black
}

constexpr std::array<dac_entry, 256> palette_13h = make_palette_13h();

constexpr std::array<uint8_t, 16> make_identity() {
    std::array<uint8_t, 16> a{};
    for (int i = 0; i < 16; ++i) a[i] = static_cast<uint8_t>(i);
    return a;
}
constexpr std::array<uint8_t, 16> attribute_13h = make_identity();

}  // namespace

const std::array<dac_entry, 256>& default_palette_13h() { return palette_13h; }
const std::array<dac_entry, 64>& text_palette_03h() { return text_palette; }
const std::array<uint8_t, 16>& attribute_palette_03h() { return attribute_03h; }
const std::array<uint8_t, 16>& attribute_palette_13h() { return attribute_13h; }

}  // namespace pc
