// The ROM's 8 x 8 font, read in place where every PC BIOS keeps it.
#include "display/platform.h"
#include "dos/hardware.h"

const uint8_t* rom_font_8x8() { return linear_pointer<const uint8_t>(0xFFA6E); }
