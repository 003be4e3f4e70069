// The PC keyboard's table by key position (HID usage), as every host uses
// it, with the table's own modifier bits. The hosts' adapters (SDL's
// scancodes in tests/programs/window/key_map_test.cpp, the terminal's sequences in
// terminal_keys_test.cpp) are tested only for what they add to it.
#include "feature/keys/bios_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace keys;

struct key_case {
    uint16_t usage;
    uint8_t modifiers;
    uint16_t code;
};

TEST(bios_keys, every_key_and_modifier_gives_the_code_the_bios_stores) {
    const key_case cases[] = {
        // Characters, with Shift, Caps Lock and Ctrl applied.
        {0x04, 0, 0x1E61},                     // a
        {0x04, shift, 0x1E41},                 // A
        {0x04, caps_lock, 0x1E41},
        {0x04, caps_lock | shift, 0x1E61},
        {0x06, ctrl, 0x2E03},                  // Ctrl+C: an ordinary code 3
        {0x1D, ctrl | shift, 0x2C1A},          // Ctrl+Shift+Z
        {0x1E, 0, 0x0231},                     // 1
        {0x1E, shift, 0x0221},                 // !
        {0x1E, caps_lock, 0x0231},             // Caps Lock shifts letters only
        {0x1F, ctrl, 0x0300},                  // Ctrl+2: NUL
        {0x23, ctrl, 0x071E},                  // Ctrl+6
        {0x38, shift, 0x353F},                 // ?
        {0x2F, ctrl, 0x1A1B},                  // Ctrl+[
        {0x2C, 0, 0x3920},                     // Space
        {usage_enter, 0, 0x1C0D},
        {usage_enter, ctrl, 0x1C0A},
        {0x29, 0, 0x011B},                     // Esc
        {0x2A, 0, 0x0E08},                     // Backspace
        {0x2B, shift, 0x0F00},                 // Shift+Tab
        // Extended keys: 0 (or E0 for the grey keys) and the scan code.
        {0x3A, 0, 0x3B00},                     // F1
        {0x43, 0, 0x4400},                     // F10
        {0x3A, shift, 0x5400},
        {0x3A, ctrl, 0x5E00},
        {0x3A, alt, 0x6800},
        {0x45, 0, 0x8600},                     // F12
        {0x52, 0, 0x48E0},                     // the grey Up
        {0x50, ctrl, 0x73E0},                  // Ctrl+Left
        {0x4A, 0, 0x47E0},                     // Home
        {0x4D, 0, 0x4FE0},                     // End
        {0x4B, 0, 0x49E0},                     // PgUp
        {0x4E, 0, 0x51E0},                     // PgDn
        {0x49, 0, 0x52E0},                     // Ins
        {0x4C, 0, 0x53E0},                     // Del
        {0x1B, alt, 0x2D00},                   // Alt+X
        {0x1E, alt, 0x7800},                   // Alt+1
        {0x27, alt, 0x8100},                   // Alt+0
        // The keypad: digits with Num Lock, cursor keys without; Enter is 13.
        {0x60, num_lock, 0x4838},              // keypad 8
        {0x60, 0, 0x4800},
        {0x60, num_lock | shift, 0x4800},
        {usage_keypad_enter, 0, 0xE00D},
        {0x57, 0, 0x4E2B},                     // keypad +
        {0x54, num_lock, 0xE02F},              // keypad /
        // Nothing: modifiers alone, keys with no code, the hosts' own keys.
        {0xE1, shift, 0},                      // Shift alone
        {0xE4, ctrl, 0},                       // right Ctrl alone
        {0xE2, alt, 0},                        // Alt alone
        {0x39, 0, 0},                          // Caps Lock alone
        {0x20, ctrl, 0},                       // Ctrl+3
        {usage_f11, 0, 0},
        {usage_enter, alt, 0},
        {usage_keypad_enter, alt, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bios_key_code(c.usage, c.modifiers), c.code)
            << "usage " << std::hex << c.usage << " modifiers " << int{c.modifiers};
}

// What a recording types by character (vorlanmere-record --key-at 9=?) is
// what a host's keyboard gives for the key that types it: some key, with
// or without Shift, stores exactly that code, whose character is the one
// asked for.
TEST(bios_keys, a_typed_character_is_the_code_of_the_key_that_types_it) {
    for (char c = ' '; c <= '~'; ++c) {
        const uint16_t typed = typed_key_code(c);
        EXPECT_EQ(typed & 0xFF, static_cast<uint8_t>(c)) << c;
        bool found = false;
        for (uint16_t usage = 0; usage < 0x100 && !found; ++usage)
            found = bios_key_code(usage, 0) == typed || bios_key_code(usage, shift) == typed;
        EXPECT_TRUE(found) << "no key types " << c << " as " << std::hex << typed;
    }
    for (const char c : {'\0', '\t', '\r', '\x7f', '\x80'}) EXPECT_EQ(typed_key_code(c), 0) << int{c};
}

TEST(bios_keys, full_screen_is_f11_or_alt_enter) {
    EXPECT_TRUE(is_fullscreen_key(usage_f11, 0));
    EXPECT_TRUE(is_fullscreen_key(usage_enter, alt));
    EXPECT_TRUE(is_fullscreen_key(usage_keypad_enter, alt));
    EXPECT_FALSE(is_fullscreen_key(usage_enter, 0));
    EXPECT_FALSE(is_fullscreen_key(usage_f11 - 1, 0));
}

}  // namespace
