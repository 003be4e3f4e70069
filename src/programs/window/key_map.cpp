/*
 * Translates SDL's modifier bits and passes the scancode on as a plain number, leaving the BIOS
 * code and the full-screen test to the shared keys functions.
 */
#include "programs/window/key_map.h"

#include "feature/keys/bios_keys.h"

namespace window {

namespace {

// Each SDL mask covers the left and the right key, so either one sets the same bit.
uint8_t modifiers(uint16_t mod) {
    uint8_t m = 0;
    if (mod & KMOD_SHIFT) m |= keys::shift;
    if (mod & KMOD_CTRL) m |= keys::ctrl;
    if (mod & KMOD_ALT) m |= keys::alt;
    if (mod & KMOD_CAPS) m |= keys::caps_lock;
    if (mod & KMOD_NUM) m |= keys::num_lock;
    return m;
}

}  // namespace

uint16_t bios_key_code(SDL_Scancode key, uint16_t mod) {
    return keys::bios_key_code(static_cast<uint16_t>(key), modifiers(mod));
}

bool is_fullscreen_key(SDL_Scancode key, uint16_t mod) {
    return keys::is_fullscreen_key(static_cast<uint16_t>(key), modifiers(mod));
}

bool is_screenshot_key(SDL_Scancode key) { return key == SDL_SCANCODE_F12; }

}  // namespace window
