// The PC services the advert stands on: the seam between the advert and
// the machine under it.
//
// Everything here is what an MS-DOS program on a VGA PC reaches directly:
// I/O ports, the video BIOS mode set, the mode-13h frame buffer at A000h,
// the ROM's 8 x 8 font, a timer-driven millisecond wait, the DOS keyboard
// functions and the console. Two implementations exist: one over our
// emulated PC, one over real hardware and DOS. Nothing in this header may
// need more than a freestanding compiler gives.
#pragma once

#include <cstddef>
#include <cstdint>

// Program start and end. The host sets up its machine before the advert
// runs and "returns to DOS" after it; the command line is the host's.
void platform_start(int argc, char** argv);
int platform_exit();

// I/O ports: the DAC (3C6h-3C9h) and input status register 1 (3DAh).
void port_out(uint16_t port, uint8_t value);
uint8_t port_in(uint16_t port);

// Video BIOS, interrupt 10h function 00h: AH = 0, AL = mode.
void bios_set_video_mode(uint8_t mode);

// Byte copy into the frame buffer at A000h:offset.
void copy_to_frame_buffer(uint16_t offset, const uint8_t* source, uint16_t count);

// The ROM's 8 x 8 font at F000h:FA6Eh, code points 0 to 127, 8 bytes each:
// byte i is row i, top first; bit 7 is the leftmost pixel. Read in place.
const uint8_t* rom_font_8x8();

// Busy wait of at least `milliseconds`, timed by the interval timer.
void wait_milliseconds(uint16_t milliseconds);

// Busy wait until the next vertical retrace begins (never returns inside
// the retrace it was called in). Paces one banner step per display frame.
void wait_for_next_retrace();

// DOS interrupt 21h function 0Bh: non-zero while a key code is waiting.
uint8_t dos_key_waiting();
// DOS interrupt 21h function 07h: one key code, no echo; an extended key
// gives 0, then its scan code on the next call.
uint8_t dos_read_key();

// Console: the C runtime's text colour and formatted output at the cursor.
void console_text_colour(uint8_t colour);
void console_write(const char* text);
