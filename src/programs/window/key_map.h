// SDL's key presses as the emulated PC keyboard's (feature/keys/bios_keys.h).
// SDL names keys by position with scancodes that are the USB HID usages
// the table is keyed by; only its modifier bits need translating.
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

// F12, with any modifiers: the window's screenshot key, which never
// reaches the emulated keyboard either.
bool is_screenshot_key(SDL_Scancode key);

}  // namespace window
