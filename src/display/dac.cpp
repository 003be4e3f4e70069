// Single palette entries through the DAC's ports: the write index goes to
// 3C8h and the read index to 3C7h; red, green and blue follow through
// 3C9h. Callers do their arithmetic in signed 16 bits and may run below 0,
// so the write clamps there; nothing they compute exceeds 63.
#include "display/display.h"
#include "display/platform.h"

void set_dac_entry(uint8_t index, int16_t red, int16_t green, int16_t blue) {
    if (red < 0) red = 0;
    if (green < 0) green = 0;
    if (blue < 0) blue = 0;
    port_out(0x3C8, index);
    port_out(0x3C9, static_cast<uint8_t>(red));
    port_out(0x3C9, static_cast<uint8_t>(green));
    port_out(0x3C9, static_cast<uint8_t>(blue));
}

void get_dac_entry(uint8_t index, int16_t& red, int16_t& green, int16_t& blue) {
    port_out(0x3C7, index);
    red = port_in(0x3C9);
    green = port_in(0x3C9);
    blue = port_in(0x3C9);
}
