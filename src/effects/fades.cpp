// Both fades subtract one unit per step from every component rather than
// scaling it, so dim components go first on the way out and come last on
// the way in, and hues shift as they go.
#include "effects/fades.h"

#include <cstdint>

#include "display/display.h"
#include "display/platform.h"

// Works on the live DAC, so it fades any palette; 64 steps take every
// component, at most 63, to 0 through the clamp in set_dac_entry.
void fade_out_display() {
    for (int step = 0; step < 64; ++step) {
        wait_vertical_retrace();
        for (int i = 0; i < 256; ++i) {
            int16_t red, green, blue;
            get_dac_entry(static_cast<uint8_t>(i), red, green, blue);
            set_dac_entry(static_cast<uint8_t>(i), static_cast<int16_t>(red - 1), static_cast<int16_t>(green - 1),
                          static_cast<int16_t>(blue - 1));
        }
    }
}

// The 5 ms wait comes before the retrace wait so that two steps never
// land in the same retrace; k = 0 writes the picture palette exactly.
void fade_in_to_picture_palette() {
    for (int16_t k = 63; k >= 0; --k) {
        wait_milliseconds(5);
        wait_vertical_retrace();
        for (int i = 0; i < 256; ++i)
            set_dac_entry(static_cast<uint8_t>(i), static_cast<int16_t>(picture_palette[3 * i] - k),
                          static_cast<int16_t>(picture_palette[3 * i + 1] - k),
                          static_cast<int16_t>(picture_palette[3 * i + 2] - k));
    }
}
