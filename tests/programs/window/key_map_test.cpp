// SDL's key presses as the PC keyboard's: what the adapter adds to the
// shared table (tested in tests/feature/keys/bios_keys_test.cpp) is SDL's
// scancodes taken as the HID usages they are, and SDL's modifier bits,
// left and right, as the table's.
#include "programs/window/key_map.h"

#include <gtest/gtest.h>

#include "feature/keys/bios_keys.h"

namespace {

TEST(sdl_keys, scancodes_are_the_usages_of_the_shared_table) {
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_Z, SDL_SCANCODE_1, SDL_SCANCODE_RETURN, SDL_SCANCODE_SLASH,
                             SDL_SCANCODE_F1, SDL_SCANCODE_F12, SDL_SCANCODE_UP, SDL_SCANCODE_DELETE,
                             SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_LSHIFT})
        EXPECT_EQ(window::bios_key_code(key, 0), keys::bios_key_code(static_cast<uint16_t>(key), 0))
            << SDL_GetScancodeName(key);
    EXPECT_EQ(window::bios_key_code(SDL_SCANCODE_A, 0), 0x1E61);
    EXPECT_EQ(window::bios_key_code(SDL_SCANCODE_F1, 0), 0x3B00);
}

TEST(sdl_keys, each_modifier_bit_is_the_tables_whichever_side_and_the_rest_are_ignored) {
    struct row {
        uint16_t sdl;
        uint8_t table;
    };
    const row rows[] = {
        {KMOD_LSHIFT, keys::shift}, {KMOD_RSHIFT, keys::shift}, {KMOD_LCTRL, keys::ctrl},
        {KMOD_RCTRL, keys::ctrl},   {KMOD_LALT, keys::alt},     {KMOD_RALT, keys::alt},
        {KMOD_CAPS, keys::caps_lock}, {KMOD_NUM, keys::num_lock},
        {KMOD_LGUI, 0},             {KMOD_MODE, 0},             {KMOD_SCROLL, 0},
        {KMOD_LSHIFT | KMOD_RCTRL | KMOD_NUM, keys::shift | keys::ctrl | keys::num_lock},
    };
    // Keys whose code each modifier changes: a letter, a digit, F1, keypad 8.
    for (const row& r : rows)
        for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_2, SDL_SCANCODE_F1, SDL_SCANCODE_KP_8})
            EXPECT_EQ(window::bios_key_code(key, r.sdl), keys::bios_key_code(static_cast<uint16_t>(key), r.table))
                << SDL_GetScancodeName(key) << " mod " << std::hex << r.sdl;
}

TEST(sdl_keys, full_screen_is_alt_enter_on_either_alt_or_f11) {
    EXPECT_TRUE(window::is_fullscreen_key(SDL_SCANCODE_RETURN, KMOD_RALT));
    EXPECT_TRUE(window::is_fullscreen_key(SDL_SCANCODE_RETURN, KMOD_LALT));
    EXPECT_TRUE(window::is_fullscreen_key(SDL_SCANCODE_F11, 0));
    EXPECT_FALSE(window::is_fullscreen_key(SDL_SCANCODE_RETURN, KMOD_LGUI));
    EXPECT_FALSE(window::is_fullscreen_key(SDL_SCANCODE_RETURN, 0));
    EXPECT_FALSE(window::is_fullscreen_key(SDL_SCANCODE_F10, 0));
}

TEST(sdl_keys, the_screenshot_key_is_f12_alone) {
    EXPECT_TRUE(window::is_screenshot_key(SDL_SCANCODE_F12));
    for (SDL_Scancode other : {SDL_SCANCODE_F11, SDL_SCANCODE_F1, SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_RETURN})
        EXPECT_FALSE(window::is_screenshot_key(other)) << SDL_GetScancodeName(other);
}

}  // namespace
