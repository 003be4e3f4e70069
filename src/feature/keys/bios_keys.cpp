// The table of the BIOS codes by key position (HID usage).
#include "feature/keys/bios_keys.h"

#include <array>

namespace keys {

namespace {

struct key_codes {
    uint16_t usage;
    uint16_t plain, shift, ctrl, alt;
    bool letter = false;   // Caps Lock swaps plain and shift
};

constexpr uint16_t code(uint8_t scan, uint8_t character) { return static_cast<uint16_t>(scan << 8 | character); }

constexpr key_codes letter(uint16_t usage, uint8_t scan, char lower) {
    const auto c = static_cast<uint8_t>(lower);
    return {usage, code(scan, c), code(scan, static_cast<uint8_t>(c - 32)), code(scan, static_cast<uint8_t>(c - 96)),
            code(scan, 0), true};
}

constexpr key_codes digit(uint16_t usage, uint8_t scan, char plain, char shifted, uint16_t ctrl) {
    // Alt+1 .. Alt+0 give the scan codes 78h .. 81h.
    return {usage, code(scan, static_cast<uint8_t>(plain)), code(scan, static_cast<uint8_t>(shifted)), ctrl,
            code(static_cast<uint8_t>(scan + 0x76), 0)};
}

constexpr key_codes punctuation(uint16_t usage, uint8_t scan, char plain, char shifted, uint8_t ctrl,
                                uint16_t alt) {
    return {usage, code(scan, static_cast<uint8_t>(plain)), code(scan, static_cast<uint8_t>(shifted)),
            ctrl ? code(scan, ctrl) : uint16_t{0}, alt};
}

// The grey cursor and editing keys: E0 marks them as the enhanced
// keyboard's own; Alt gives the enhanced codes with 0.
constexpr key_codes grey(uint16_t usage, uint8_t scan, uint8_t ctrl_scan, uint8_t alt_scan) {
    return {usage, code(scan, 0xE0), code(scan, 0xE0), code(ctrl_scan, 0xE0), code(alt_scan, 0)};
}

constexpr key_codes function_key(uint16_t usage, uint8_t n) {   // F1 .. F10
    return {usage, code(static_cast<uint8_t>(0x3A + n), 0), code(static_cast<uint8_t>(0x53 + n), 0),
            code(static_cast<uint8_t>(0x5D + n), 0), code(static_cast<uint8_t>(0x67 + n), 0)};
}

// Letters from 04h, digits from 1Eh, punctuation from 2Dh.
constexpr std::array<key_codes, 26 + 10 + 11 + 10 + 11 + 5> key_table = {{
    letter(0x04, 0x1E, 'a'), letter(0x05, 0x30, 'b'), letter(0x06, 0x2E, 'c'),
    letter(0x07, 0x20, 'd'), letter(0x08, 0x12, 'e'), letter(0x09, 0x21, 'f'),
    letter(0x0A, 0x22, 'g'), letter(0x0B, 0x23, 'h'), letter(0x0C, 0x17, 'i'),
    letter(0x0D, 0x24, 'j'), letter(0x0E, 0x25, 'k'), letter(0x0F, 0x26, 'l'),
    letter(0x10, 0x32, 'm'), letter(0x11, 0x31, 'n'), letter(0x12, 0x18, 'o'),
    letter(0x13, 0x19, 'p'), letter(0x14, 0x10, 'q'), letter(0x15, 0x13, 'r'),
    letter(0x16, 0x1F, 's'), letter(0x17, 0x14, 't'), letter(0x18, 0x16, 'u'),
    letter(0x19, 0x2F, 'v'), letter(0x1A, 0x11, 'w'), letter(0x1B, 0x2D, 'x'),
    letter(0x1C, 0x15, 'y'), letter(0x1D, 0x2C, 'z'),

    digit(0x1E, 0x02, '1', '!', 0), digit(0x1F, 0x03, '2', '@', 0x0300),
    digit(0x20, 0x04, '3', '#', 0), digit(0x21, 0x05, '4', '$', 0),
    digit(0x22, 0x06, '5', '%', 0), digit(0x23, 0x07, '6', '^', 0x071E),
    digit(0x24, 0x08, '7', '&', 0), digit(0x25, 0x09, '8', '*', 0),
    digit(0x26, 0x0A, '9', '(', 0), digit(0x27, 0x0B, '0', ')', 0),

    punctuation(0x2D, 0x0C, '-', '_', 0x1F, 0x8200),
    punctuation(0x2E, 0x0D, '=', '+', 0, 0x8300),
    punctuation(0x2F, 0x1A, '[', '{', 0x1B, 0x1A00),
    punctuation(0x30, 0x1B, ']', '}', 0x1D, 0x1B00),
    punctuation(0x33, 0x27, ';', ':', 0, 0x2700),
    punctuation(0x34, 0x28, '\'', '"', 0, 0x2800),
    punctuation(0x35, 0x29, '`', '~', 0, 0x2900),
    punctuation(0x31, 0x2B, '\\', '|', 0x1C, 0x2B00),
    punctuation(0x36, 0x33, ',', '<', 0, 0x3300),
    punctuation(0x37, 0x34, '.', '>', 0, 0x3400),
    punctuation(0x38, 0x35, '/', '?', 0, 0x3500),

    // F1 .. F10 are usages 3Ah .. 43h.
    function_key(0x3A, 1), function_key(0x3B, 2), function_key(0x3C, 3),
    function_key(0x3D, 4), function_key(0x3E, 5), function_key(0x3F, 6),
    function_key(0x40, 7), function_key(0x41, 8), function_key(0x42, 9),
    function_key(0x43, 10),

    grey(0x49, 0x52, 0x92, 0xA2), grey(0x4C, 0x53, 0x93, 0xA3),   // Insert, Delete
    grey(0x4A, 0x47, 0x77, 0x97), grey(0x4D, 0x4F, 0x75, 0x9F),   // Home, End
    grey(0x4B, 0x49, 0x84, 0x99), grey(0x4E, 0x51, 0x76, 0xA1),   // Page Up, Page Down
    grey(0x52, 0x48, 0x8D, 0x98), grey(0x51, 0x50, 0x91, 0xA0),   // Up, Down
    grey(0x50, 0x4B, 0x73, 0x9B), grey(0x4F, 0x4D, 0x74, 0x9D),   // Left, Right
    {0x45, 0x8600, 0x8800, 0x8A00, 0x8C00},   // F12

    {0x29, 0x011B, 0x011B, 0x011B, 0x0100},   // Escape
    {0x2A, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},   // Backspace
    {0x2B, 0x0F09, 0x0F00, 0x9400, 0xA500},   // Tab
    {usage_enter, enter_code, enter_code, 0x1C0A, 0x1C00},
    {0x2C, 0x3920, 0x3920, 0x3920, 0x3920},   // Space
}};

// The numeric keypad (usages 59h .. 63h: 1 .. 9, 0 and the point): with
// Num Lock on (and no Shift) the digit keys type digits, otherwise they
// are the cursor keys of the original keyboard, marked with 0 rather than E0.
struct keypad_codes {
    uint16_t usage;
    uint8_t scan;
    char digit;          // 0: not a digit key
    uint16_t cursor, ctrl, alt;
};

constexpr std::array<keypad_codes, 17> keypad = {{
    {0x5F, 0x47, '7', 0x4700, 0x7700, 0},
    {0x60, 0x48, '8', 0x4800, 0x8D00, 0},
    {0x61, 0x49, '9', 0x4900, 0x8400, 0},
    {0x5C, 0x4B, '4', 0x4B00, 0x7300, 0},
    {0x5D, 0x4C, '5', 0, 0x8F00, 0},
    {0x5E, 0x4D, '6', 0x4D00, 0x7400, 0},
    {0x59, 0x4F, '1', 0x4F00, 0x7500, 0},
    {0x5A, 0x50, '2', 0x5000, 0x9100, 0},
    {0x5B, 0x51, '3', 0x5100, 0x7600, 0},
    {0x62, 0x52, '0', 0x5200, 0x9200, 0},
    {0x63, 0x53, '.', 0x5300, 0x9300, 0},
    // Keys that are the same whatever Num Lock says.
    {0x54, 0xE0, 0, 0xE02F, 0x9500, 0xA400},   // /
    {0x55, 0x37, 0, 0x372A, 0x9600, 0x3700},   // *
    {0x56, 0x4A, 0, 0x4A2D, 0x8E00, 0x4A00},   // -
    {0x57, 0x4E, 0, 0x4E2B, 0x9000, 0x4E00},   // +
    {usage_keypad_enter, 0xE0, 0, 0xE00D, 0xE00A, 0xA600},
    {0x67, 0, 0, 0, 0, 0},   // =
}};

uint16_t keypad_code(const keypad_codes& k, uint8_t modifiers) {
    if (modifiers & alt) return k.alt;   // Alt + digits composes a code in the BIOS: not modelled
    if (modifiers & ctrl) return k.ctrl;
    const bool digits = (modifiers & num_lock) && !(modifiers & shift);
    if (k.digit && digits) return code(k.scan, static_cast<uint8_t>(k.digit));
    return k.cursor;
}

}  // namespace

uint16_t bios_key_code(uint16_t usage, uint8_t modifiers) {
    if (is_fullscreen_key(usage, modifiers)) return 0;
    for (const auto& k : key_table) {
        if (k.usage != usage) continue;
        if (modifiers & alt) return k.alt;
        if (modifiers & ctrl) return k.ctrl;
        bool shifted = (modifiers & shift) != 0;
        if (k.letter && (modifiers & caps_lock)) shifted = !shifted;
        return shifted ? k.shift : k.plain;
    }
    for (const auto& k : keypad)
        if (k.usage == usage) return keypad_code(k, modifiers);
    return 0;
}

uint16_t typed_key_code(char c) {
    if (c < ' ' || c > '~') return 0;
    const auto character = static_cast<uint8_t>(c);
    for (const auto& k : key_table)
        for (const uint16_t code : {k.plain, k.shift})
            if ((code & 0xFF) == character) return code;
    return 0;
}

bool is_fullscreen_key(uint16_t usage, uint8_t modifiers) {
    if (usage == usage_f11) return true;
    return (usage == usage_enter || usage == usage_keypad_enter) && (modifiers & alt);
}

}  // namespace keys
