// The PC keyboard's table by key position (HID usage), as every host uses
// it: here without SDL, with the table's own modifier bits. The window's
// adapter is checked over the same table in tests/window/key_map_test.cpp.
#include "hosts/keys/bios_keys.h"

#include <gtest/gtest.h>

namespace {

struct key_case {
    uint16_t usage;
    uint8_t modifiers;
    uint16_t code;
};

TEST(BiosKeys, EveryModifierChangesTheCodeAsTheBiosDoes) {
    using namespace keys;
    const key_case cases[] = {
        {0x04, 0, 0x1E61},                    // a
        {0x04, shift, 0x1E41},                // A
        {0x04, caps_lock, 0x1E41},
        {0x04, caps_lock | shift, 0x1E61},
        {0x06, ctrl, 0x2E03},                 // Ctrl+C: code 3
        {0x1B, alt, 0x2D00},                  // Alt+X
        {0x1E, caps_lock, 0x0231},            // Caps Lock shifts letters only
        {0x1E, alt, 0x7800},                  // Alt+1
        {usage_enter, 0, 0x1C0D},
        {usage_enter, ctrl, 0x1C0A},
        {0x3A, shift, 0x5400},                // Shift+F1
        {0x52, 0, 0x48E0},                    // the grey Up
        {0x60, num_lock, 0x4838},             // keypad 8 types 8 with Num Lock
        {0x60, num_lock | shift, 0x4800},     // and is Up with Shift
        {0x60, 0, 0x4800},
        {usage_keypad_enter, 0, 0xE00D},
        {0xE1, shift, 0},                     // Shift alone
        {0x39, 0, 0},                         // Caps Lock alone
        {usage_f11, 0, 0},                    // the host's own keys
        {usage_enter, alt, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bios_key_code(c.usage, c.modifiers), c.code)
            << "usage " << std::hex << c.usage << " modifiers " << int{c.modifiers};
}

TEST(BiosKeys, FullScreenIsF11OrAltEnter) {
    EXPECT_TRUE(keys::is_fullscreen_key(keys::usage_f11, 0));
    EXPECT_TRUE(keys::is_fullscreen_key(keys::usage_keypad_enter, keys::alt));
    EXPECT_FALSE(keys::is_fullscreen_key(keys::usage_enter, 0));
    EXPECT_FALSE(keys::is_fullscreen_key(keys::usage_f11 - 1, 0));
}

}  // namespace
