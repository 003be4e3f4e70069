// SDL key presses as the BIOS codes a US keyboard under DOS stores.
#include "hosts/window/key_map.h"

#include <gtest/gtest.h>

namespace {

struct key_case {
    SDL_Scancode key;
    uint16_t mod;
    uint16_t code;
};

constexpr uint16_t shift = KMOD_LSHIFT, ctrl = KMOD_LCTRL, alt = KMOD_LALT, caps = KMOD_CAPS, num = KMOD_NUM;

TEST(bios_key_code, is_what_the_bios_stores_for_the_key) {
    const key_case cases[] = {
        // Characters, with Shift, Caps Lock and Ctrl applied.
        {SDL_SCANCODE_A, 0, 0x1E61},
        {SDL_SCANCODE_A, shift, 0x1E41},
        {SDL_SCANCODE_A, caps, 0x1E41},
        {SDL_SCANCODE_A, caps | shift, 0x1E61},
        {SDL_SCANCODE_C, ctrl, 0x2E03},   // Ctrl+C: an ordinary code 3
        {SDL_SCANCODE_Z, ctrl | shift, 0x2C1A},
        {SDL_SCANCODE_1, 0, 0x0231},
        {SDL_SCANCODE_1, shift, 0x0221},
        {SDL_SCANCODE_1, caps, 0x0231},   // Caps Lock shifts letters only
        {SDL_SCANCODE_2, ctrl, 0x0300},
        {SDL_SCANCODE_6, ctrl, 0x071E},
        {SDL_SCANCODE_SLASH, shift, 0x353F},
        {SDL_SCANCODE_LEFTBRACKET, ctrl, 0x1A1B},
        {SDL_SCANCODE_SPACE, 0, 0x3920},
        {SDL_SCANCODE_RETURN, 0, 0x1C0D},
        {SDL_SCANCODE_RETURN, ctrl, 0x1C0A},
        {SDL_SCANCODE_ESCAPE, 0, 0x011B},
        {SDL_SCANCODE_BACKSPACE, 0, 0x0E08},
        {SDL_SCANCODE_TAB, shift, 0x0F00},
        // Extended keys: 0 (or E0 for the grey keys) and the scan code.
        {SDL_SCANCODE_F1, 0, 0x3B00},
        {SDL_SCANCODE_F10, 0, 0x4400},
        {SDL_SCANCODE_F1, shift, 0x5400},
        {SDL_SCANCODE_F1, ctrl, 0x5E00},
        {SDL_SCANCODE_F1, alt, 0x6800},
        {SDL_SCANCODE_F12, 0, 0x8600},
        {SDL_SCANCODE_UP, 0, 0x48E0},
        {SDL_SCANCODE_LEFT, ctrl, 0x73E0},
        {SDL_SCANCODE_HOME, 0, 0x47E0},
        {SDL_SCANCODE_END, 0, 0x4FE0},
        {SDL_SCANCODE_PAGEUP, 0, 0x49E0},
        {SDL_SCANCODE_PAGEDOWN, 0, 0x51E0},
        {SDL_SCANCODE_INSERT, 0, 0x52E0},
        {SDL_SCANCODE_DELETE, 0, 0x53E0},
        {SDL_SCANCODE_X, alt, 0x2D00},
        {SDL_SCANCODE_1, alt, 0x7800},
        {SDL_SCANCODE_0, alt, 0x8100},
        // The keypad: digits with Num Lock, cursor keys without; Enter is 13.
        {SDL_SCANCODE_KP_8, num, 0x4838},
        {SDL_SCANCODE_KP_8, 0, 0x4800},
        {SDL_SCANCODE_KP_8, num | shift, 0x4800},
        {SDL_SCANCODE_KP_ENTER, 0, 0xE00D},
        {SDL_SCANCODE_KP_PLUS, 0, 0x4E2B},
        {SDL_SCANCODE_KP_DIVIDE, num, 0xE02F},
        // Nothing: modifiers alone, keys with no code, the window's own keys.
        {SDL_SCANCODE_LSHIFT, shift, 0},
        {SDL_SCANCODE_RCTRL, ctrl, 0},
        {SDL_SCANCODE_LALT, alt, 0},
        {SDL_SCANCODE_CAPSLOCK, 0, 0},
        {SDL_SCANCODE_3, ctrl, 0},
        {SDL_SCANCODE_F11, 0, 0},
        {SDL_SCANCODE_RETURN, alt, 0},
        {SDL_SCANCODE_KP_ENTER, alt, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window::bios_key_code(c.key, c.mod), c.code)
            << SDL_GetScancodeName(c.key) << " mod " << std::hex << c.mod;
}

TEST(fullscreen_key, is_alt_enter_or_f11) {
    EXPECT_TRUE(window::is_fullscreen_key(SDL_SCANCODE_RETURN, KMOD_RALT));
    EXPECT_TRUE(window::is_fullscreen_key(SDL_SCANCODE_F11, 0));
    EXPECT_FALSE(window::is_fullscreen_key(SDL_SCANCODE_RETURN, 0));
    EXPECT_FALSE(window::is_fullscreen_key(SDL_SCANCODE_F10, 0));
}

}  // namespace
