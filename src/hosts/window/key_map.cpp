/*
 * Translates a key position and modifier state into the 16-bit code the emulated BIOS would store,
 * by lookup in two constant tables. Small constexpr builders fill the main table from scan codes
 * and characters, so the regular keys need only their varying parts. bios_key_code() first turns
 * away the window's own keys, then searches the main table, then the keypad, which has its own
 * rules for Num Lock. Nothing is remembered between calls.
 */
#include "hosts/window/key_map.h"

#include <array>

namespace window {

namespace {

// One key's codes under each modifier; a code of 0 means that the combination stores nothing.
struct key_codes {
    SDL_Scancode key;
    uint16_t plain, shift, ctrl, alt;
    bool letter = false;   // Caps Lock swaps plain and shift
};

constexpr uint16_t code(uint8_t scan, uint8_t character) { return static_cast<uint16_t>(scan << 8 | character); }

// Works on ASCII distances: 'a' is 61h, less 32 is 'A' (41h), less 96 is control character 1. With
// scan code 1Eh the A key gets 1E61h, 1E41h, 1E01h and 1E00h. The character has to be lower case
// for this to hold.
constexpr key_codes letter(SDL_Scancode key, uint8_t scan, char lower) {
    const auto c = static_cast<uint8_t>(lower);
    return {key, code(scan, c), code(scan, static_cast<uint8_t>(c - 32)), code(scan, static_cast<uint8_t>(c - 96)),
            code(scan, 0), true};
}

// The Ctrl code is passed whole because only 2 and 6 have one; the other digits pass 0.
constexpr key_codes digit(SDL_Scancode key, uint8_t scan, char plain, char shifted, uint16_t ctrl) {
    // Alt+1 .. Alt+0 give the scan codes 78h .. 81h.
    return {key, code(scan, static_cast<uint8_t>(plain)), code(scan, static_cast<uint8_t>(shifted)), ctrl,
            code(static_cast<uint8_t>(scan + 0x76), 0)};
}

constexpr key_codes punctuation(SDL_Scancode key, uint8_t scan, char plain, char shifted, uint8_t ctrl,
                                uint16_t alt) {
    // A ctrl of 0 has to stay a bare 0: combined with the scan code it would be a nonzero code and
    // would be stored as a key. Alt is passed whole since minus and equals do not use their own
    // scan code there, but 82h and 83h, following on from the digits.
    return {key, code(scan, static_cast<uint8_t>(plain)), code(scan, static_cast<uint8_t>(shifted)),
            ctrl ? code(scan, ctrl) : uint16_t{0}, alt};
}

// The grey cursor and editing keys: E0 marks them as the enhanced
// keyboard's own; Alt gives the enhanced codes with 0.
constexpr key_codes grey(SDL_Scancode key, uint8_t scan, uint8_t ctrl_scan, uint8_t alt_scan) {
    // The Ctrl and Alt scan codes follow no fixed offset, so each key passes its own. Home gives
    // 47E0h plain, 77E0h with Ctrl and 9700h with Alt.
    return {key, code(scan, 0xE0), code(scan, 0xE0), code(ctrl_scan, 0xE0), code(alt_scan, 0)};
}

// Each modifier has its own run of ten scan codes: F1 gives 3Bh, 54h, 5Eh and 68h, F10 gives 44h,
// 5Dh, 67h and 71h. F12 lies outside these runs and is written out in the table.
constexpr key_codes function_key(SDL_Scancode key, uint8_t n) {   // F1 .. F10
    return {key, code(static_cast<uint8_t>(0x3A + n), 0), code(static_cast<uint8_t>(0x53 + n), 0),
            code(static_cast<uint8_t>(0x5D + n), 0), code(static_cast<uint8_t>(0x67 + n), 0)};
}

// The size is summed by group: letters, digits, punctuation, function keys, grey keys with F12,
// and the last five. A row added without raising it does not compile. F11 has no row because the
// window keeps that key.
constexpr std::array<key_codes, 26 + 10 + 11 + 10 + 11 + 5> keys = {{
    letter(SDL_SCANCODE_A, 0x1E, 'a'), letter(SDL_SCANCODE_B, 0x30, 'b'), letter(SDL_SCANCODE_C, 0x2E, 'c'),
    letter(SDL_SCANCODE_D, 0x20, 'd'), letter(SDL_SCANCODE_E, 0x12, 'e'), letter(SDL_SCANCODE_F, 0x21, 'f'),
    letter(SDL_SCANCODE_G, 0x22, 'g'), letter(SDL_SCANCODE_H, 0x23, 'h'), letter(SDL_SCANCODE_I, 0x17, 'i'),
    letter(SDL_SCANCODE_J, 0x24, 'j'), letter(SDL_SCANCODE_K, 0x25, 'k'), letter(SDL_SCANCODE_L, 0x26, 'l'),
    letter(SDL_SCANCODE_M, 0x32, 'm'), letter(SDL_SCANCODE_N, 0x31, 'n'), letter(SDL_SCANCODE_O, 0x18, 'o'),
    letter(SDL_SCANCODE_P, 0x19, 'p'), letter(SDL_SCANCODE_Q, 0x10, 'q'), letter(SDL_SCANCODE_R, 0x13, 'r'),
    letter(SDL_SCANCODE_S, 0x1F, 's'), letter(SDL_SCANCODE_T, 0x14, 't'), letter(SDL_SCANCODE_U, 0x16, 'u'),
    letter(SDL_SCANCODE_V, 0x2F, 'v'), letter(SDL_SCANCODE_W, 0x11, 'w'), letter(SDL_SCANCODE_X, 0x2D, 'x'),
    letter(SDL_SCANCODE_Y, 0x15, 'y'), letter(SDL_SCANCODE_Z, 0x2C, 'z'),

    digit(SDL_SCANCODE_1, 0x02, '1', '!', 0), digit(SDL_SCANCODE_2, 0x03, '2', '@', 0x0300),
    digit(SDL_SCANCODE_3, 0x04, '3', '#', 0), digit(SDL_SCANCODE_4, 0x05, '4', '$', 0),
    digit(SDL_SCANCODE_5, 0x06, '5', '%', 0), digit(SDL_SCANCODE_6, 0x07, '6', '^', 0x071E),
    digit(SDL_SCANCODE_7, 0x08, '7', '&', 0), digit(SDL_SCANCODE_8, 0x09, '8', '*', 0),
    digit(SDL_SCANCODE_9, 0x0A, '9', '(', 0), digit(SDL_SCANCODE_0, 0x0B, '0', ')', 0),

    punctuation(SDL_SCANCODE_MINUS, 0x0C, '-', '_', 0x1F, 0x8200),
    punctuation(SDL_SCANCODE_EQUALS, 0x0D, '=', '+', 0, 0x8300),
    punctuation(SDL_SCANCODE_LEFTBRACKET, 0x1A, '[', '{', 0x1B, 0x1A00),
    punctuation(SDL_SCANCODE_RIGHTBRACKET, 0x1B, ']', '}', 0x1D, 0x1B00),
    punctuation(SDL_SCANCODE_SEMICOLON, 0x27, ';', ':', 0, 0x2700),
    punctuation(SDL_SCANCODE_APOSTROPHE, 0x28, '\'', '"', 0, 0x2800),
    punctuation(SDL_SCANCODE_GRAVE, 0x29, '`', '~', 0, 0x2900),
    punctuation(SDL_SCANCODE_BACKSLASH, 0x2B, '\\', '|', 0x1C, 0x2B00),
    punctuation(SDL_SCANCODE_COMMA, 0x33, ',', '<', 0, 0x3300),
    punctuation(SDL_SCANCODE_PERIOD, 0x34, '.', '>', 0, 0x3400),
    punctuation(SDL_SCANCODE_SLASH, 0x35, '/', '?', 0, 0x3500),

    function_key(SDL_SCANCODE_F1, 1), function_key(SDL_SCANCODE_F2, 2), function_key(SDL_SCANCODE_F3, 3),
    function_key(SDL_SCANCODE_F4, 4), function_key(SDL_SCANCODE_F5, 5), function_key(SDL_SCANCODE_F6, 6),
    function_key(SDL_SCANCODE_F7, 7), function_key(SDL_SCANCODE_F8, 8), function_key(SDL_SCANCODE_F9, 9),
    function_key(SDL_SCANCODE_F10, 10),

    grey(SDL_SCANCODE_INSERT, 0x52, 0x92, 0xA2), grey(SDL_SCANCODE_DELETE, 0x53, 0x93, 0xA3),
    grey(SDL_SCANCODE_HOME, 0x47, 0x77, 0x97), grey(SDL_SCANCODE_END, 0x4F, 0x75, 0x9F),
    grey(SDL_SCANCODE_PAGEUP, 0x49, 0x84, 0x99), grey(SDL_SCANCODE_PAGEDOWN, 0x51, 0x76, 0xA1),
    grey(SDL_SCANCODE_UP, 0x48, 0x8D, 0x98), grey(SDL_SCANCODE_DOWN, 0x50, 0x91, 0xA0),
    grey(SDL_SCANCODE_LEFT, 0x4B, 0x73, 0x9B), grey(SDL_SCANCODE_RIGHT, 0x4D, 0x74, 0x9D),
    {SDL_SCANCODE_F12, 0x8600, 0x8800, 0x8A00, 0x8C00},

    {SDL_SCANCODE_ESCAPE, 0x011B, 0x011B, 0x011B, 0x0100},
    {SDL_SCANCODE_BACKSPACE, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {SDL_SCANCODE_TAB, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {SDL_SCANCODE_RETURN, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {SDL_SCANCODE_SPACE, 0x3920, 0x3920, 0x3920, 0x3920},
}};

// The numeric keypad: with Num Lock on (and no Shift) the digit keys type
// digits, otherwise they are the cursor keys of the original keyboard,
// marked with 0 rather than E0.
struct keypad_codes {
    SDL_Scancode key;
    // Used only to build the digit's code; the other codes are stored complete.
    uint8_t scan;
    char digit;          // 0: not a digit key
    // For keys without a digit, cursor is simply the plain code. The 5 key has 0 here, so it
    // stores nothing while Num Lock is off.
    uint16_t cursor, ctrl, alt;
};

constexpr std::array<keypad_codes, 17> keypad = {{
    {SDL_SCANCODE_KP_7, 0x47, '7', 0x4700, 0x7700, 0},
    {SDL_SCANCODE_KP_8, 0x48, '8', 0x4800, 0x8D00, 0},
    {SDL_SCANCODE_KP_9, 0x49, '9', 0x4900, 0x8400, 0},
    {SDL_SCANCODE_KP_4, 0x4B, '4', 0x4B00, 0x7300, 0},
    {SDL_SCANCODE_KP_5, 0x4C, '5', 0, 0x8F00, 0},
    {SDL_SCANCODE_KP_6, 0x4D, '6', 0x4D00, 0x7400, 0},
    {SDL_SCANCODE_KP_1, 0x4F, '1', 0x4F00, 0x7500, 0},
    {SDL_SCANCODE_KP_2, 0x50, '2', 0x5000, 0x9100, 0},
    {SDL_SCANCODE_KP_3, 0x51, '3', 0x5100, 0x7600, 0},
    {SDL_SCANCODE_KP_0, 0x52, '0', 0x5200, 0x9200, 0},
    {SDL_SCANCODE_KP_PERIOD, 0x53, '.', 0x5300, 0x9300, 0},
    // Keys that are the same whatever Num Lock says.
    {SDL_SCANCODE_KP_DIVIDE, 0xE0, 0, 0xE02F, 0x9500, 0xA400},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0, 0x372A, 0x9600, 0x3700},
    {SDL_SCANCODE_KP_MINUS, 0x4A, 0, 0x4A2D, 0x8E00, 0x4A00},
    {SDL_SCANCODE_KP_PLUS, 0x4E, 0, 0x4E2B, 0x9000, 0x4E00},
    {SDL_SCANCODE_KP_ENTER, 0xE0, 0, 0xE00D, 0xE00A, 0xA600},
    {SDL_SCANCODE_KP_EQUALS, 0, 0, 0, 0, 0},
}};

uint16_t keypad_code(const keypad_codes& k, uint16_t mod) {
    if (mod & KMOD_ALT) return k.alt;   // Alt + digits composes a code in the BIOS: not modelled
    if (mod & KMOD_CTRL) return k.ctrl;
    // Shift only takes the digits away, it never brings them: the 7 key gives 4737h with Num Lock,
    // but 4700h with Num Lock and Shift, or with Num Lock off.
    const bool digits = (mod & KMOD_NUM) && !(mod & KMOD_SHIFT);
    if (k.digit && digits) return code(k.scan, static_cast<uint8_t>(k.digit));
    return k.cursor;
}

}  // namespace

uint16_t bios_key_code(SDL_Scancode key, uint16_t mod) {
    if (is_fullscreen_key(key, mod)) return 0;
    for (const auto& k : keys) {
        if (k.key != key) continue;
        // The order of the tests sets the precedence: Alt wins over Ctrl, and Ctrl over Shift. The
        // KMOD masks cover the left and right keys alike.
        if (mod & KMOD_ALT) return k.alt;
        if (mod & KMOD_CTRL) return k.ctrl;
        bool shifted = (mod & KMOD_SHIFT) != 0;
        // Shift and Caps Lock cancel out for letters, giving lower case. Other keys ignore Caps
        // Lock, so 1 stays 1.
        if (k.letter && (mod & KMOD_CAPS)) shifted = !shifted;
        return shifted ? k.shift : k.plain;
    }
    for (const auto& k : keypad)
        if (k.key == key) return keypad_code(k, mod);
    // Keys in neither table end here, among them Shift, Ctrl and Alt themselves.
    return 0;
}

bool is_fullscreen_key(SDL_Scancode key, uint16_t mod) {
    // F11 counts under any modifiers, whereas Enter needs an Alt key held.
    if (key == SDL_SCANCODE_F11) return true;
    return (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT);
}

}  // namespace window
