/*
 * Cycles two separate colour ranges in place, each call starting from what the DAC then holds.
 */
#include "effects/eye_colours.h"

#include "display/display.h"

void rotate_dac_range(uint8_t first, uint8_t last) {
    int16_t held_red, held_green, held_blue;
    // Held because the loop's first pass overwrites it: 49 goes to 48.
    get_dac_entry(first, held_red, held_green, held_blue);
    for (int e = first + 1; e <= last; ++e) {
        int16_t red, green, blue;
        get_dac_entry(static_cast<uint8_t>(e), red, green, blue);
        set_dac_entry(static_cast<uint8_t>(e - 1), red, green, blue);
    }
    set_dac_entry(last, held_red, held_green, held_blue);
}

void rotate_eye_colours() {
    rotate_dac_range(48, 51);
    rotate_dac_range(52, 57);
}
