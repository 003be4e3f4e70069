// The test build's font: the emulated PC's ROM font instead of the real
// ROM's, so that the banner's pixels can be compared with the emulated
// PC's. The real ROM's font is saved as FONT.BIN for a look of its own.
#include "display/platform.h"

extern const uint8_t emulated_rom_font[1024];

const uint8_t* rom_font_8x8() { return emulated_rom_font; }
