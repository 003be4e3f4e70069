// The PC keyboard as the window host emulates it: an enhanced US keyboard
// under the BIOS, whose keyboard interrupt turns each key press into a
// 16-bit code, character | scan code << 8, for the BIOS buffer.
//
// Keys are taken by their position (SDL scancodes), as the PC's keyboard
// reports positions, so the layout is the US one whatever the host's.
// Shift, Caps Lock, Ctrl and Alt change the code as the BIOS does: Ctrl
// with a letter gives its control character (Ctrl+C is code 3, nothing
// special here), Alt with a letter gives 0 and the scan code. Function,
// cursor and editing keys give 0 (E0 for the grey keys) with their scan
// code. Shift, Ctrl and Alt alone give nothing.
#pragma once

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <cstdint>

namespace window {

// The BIOS code for a key press with modifiers `mod` (SDL_Keymod), or 0
// when the key stores nothing.
uint16_t bios_key_code(SDL_Scancode key, uint16_t mod);

// Keys the window keeps for itself (Alt+Enter and F11: fullscreen); they
// never reach the emulated keyboard.
bool is_fullscreen_key(SDL_Scancode key, uint16_t mod);

}  // namespace window
