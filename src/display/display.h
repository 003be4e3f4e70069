// The advert's layer over the VGA: the display mode, single palette
// entries, the whole palette at once, and the picture with its reveal.
#pragma once

#include <cstdint>

// One palette entry: red, green, blue, each 0 to 63, as the DAC holds it.
struct dac_colour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// The board's picture: 320 x 200 colour indices, top row first, and its
// 256-entry palette (red, green, blue per entry). Filled before the
// advert runs and only read by it.
extern uint8_t picture[64000];
extern uint8_t picture_palette[768];

void set_video_mode(uint8_t mode);
void wait_vertical_retrace();
void set_dac_entry(uint8_t index, int16_t red, int16_t green, int16_t blue);
void get_dac_entry(uint8_t index, int16_t& red, int16_t& green, int16_t& blue);
void blacken_palette();
void load_picture_palette();
void reveal_picture();
