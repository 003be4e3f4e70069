// The whole palette at once, entry by entry in ascending order, with no
// wait: the screen changes as fast as the ports take the values.
#include "display/display.h"

void blacken_palette() {
    for (int i = 0; i < 256; ++i) set_dac_entry(static_cast<uint8_t>(i), 0, 0, 0);
}

void load_picture_palette() {
    for (int i = 0; i < 256; ++i)
        set_dac_entry(static_cast<uint8_t>(i), picture_palette[3 * i], picture_palette[3 * i + 1],
                      picture_palette[3 * i + 2]);
}
