// The PC keyboard as the hosts emulate it: an enhanced US keyboard under
// the BIOS, whose keyboard interrupt turns each key press into a 16-bit
// code, character | scan code << 8, for the BIOS buffer.
//
// Keys are named by their position, as USB HID usages (page 7: A is 04h,
// Enter 28h, F1 3Ah, the keypad from 53h), because the PC's keyboard
// reports positions too: the layout is the US one whatever the host's.
// Every host has such a name for a key (SDL's scancodes are these usages,
// a browser's KeyboardEvent.code names them). Shift, Caps Lock, Ctrl and
// Alt change the code as the BIOS does: Ctrl with a letter gives its
// control character (Ctrl+C is code 3, nothing special here), Alt with a
// letter gives 0 and the scan code. Function, cursor and editing keys give
// 0 (E0 for the grey keys) with their scan code. Shift, Ctrl and Alt alone
// give nothing.
#pragma once

#include <cstdint>

namespace keys {

// The modifiers in force with a key press.
enum modifier : uint8_t {
    shift = 1,
    ctrl = 2,
    alt = 4,
    caps_lock = 8,
    num_lock = 16,
};

// USB HID usages of the keys the hosts treat specially.
constexpr uint16_t usage_enter = 0x28;
constexpr uint16_t usage_f11 = 0x44;
constexpr uint16_t usage_keypad_enter = 0x58;

// Enter's code, which a plain run of the advert presses.
constexpr uint16_t enter_code = 0x1C0D;
// F11's, on the enhanced keyboard: the hosts keep the key for full screen
// (is_fullscreen_key), so it is no code of theirs, but a recording of the
// advert may press it.
constexpr uint16_t f11_code = 0x8500;

// The BIOS code for a press of the key at HID usage `usage` with
// `modifiers` (a set of modifier bits), or 0 when the key stores nothing
// or the host keeps it.
uint16_t bios_key_code(uint16_t usage, uint8_t modifiers);

// The code of the key that types the printable ASCII character `c` (' '
// to '~'), Shift held where the character needs it; 0 for any other.
uint16_t typed_key_code(char c);

// Keys a host keeps for itself (Alt+Enter and F11: full screen); they
// never reach the emulated keyboard.
bool is_fullscreen_key(uint16_t usage, uint8_t modifiers);

}  // namespace keys
