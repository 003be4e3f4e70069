#include "feature/recording/key_names.h"

#include <array>

#include "feature/keys/bios_keys.h"

namespace recorder {

namespace {

struct named_key {
    std::string_view name;
    uint16_t usage;   // HID, as feature/keys names keys
};

// The cursor and editing keys are the original keyboard's, which the
// keypad still is with Num Lock off: character 0 and the scan code, as a
// program of 1994 reads them. F11 and F12 are the enhanced keyboard's
// (F11's code is no host's: keys::f11_code).
constexpr std::array<named_key, 27> named_keys{{
    {"enter", keys::usage_enter}, {"esc", 0x29}, {"escape", 0x29}, {"space", 0x2C}, {"tab", 0x2B},
    {"backspace", 0x2A}, {"f1", 0x3A}, {"f2", 0x3B}, {"f3", 0x3C}, {"f4", 0x3D}, {"f5", 0x3E}, {"f6", 0x3F},
    {"f7", 0x40}, {"f8", 0x41}, {"f9", 0x42}, {"f10", 0x43}, {"f12", 0x45},
    {"up", 0x60}, {"down", 0x5A}, {"left", 0x5C}, {"right", 0x5E}, {"home", 0x5F}, {"end", 0x59},
    {"pgup", 0x61}, {"pgdn", 0x5B}, {"ins", 0x62}, {"del", 0x63},
}};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view text, std::string_view name) {
    if (text.size() != name.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != name[i]) return false;
    return true;
}

std::optional<uint16_t> parse_hex(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    uint16_t code = 0;
    for (char c : digits) {
        const char l = lower(c);
        const int v = l >= '0' && l <= '9' ? l - '0' : l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
        if (v < 0) return std::nullopt;
        code = static_cast<uint16_t>(code << 4 | v);
    }
    // Word 0 is Ctrl+Break's, which is more than a word in the buffer: it
    // is given by its name.
    if (code == 0) return std::nullopt;
    return code;
}

}  // namespace

std::optional<uint16_t> parse_key(std::string_view text) {
    if (text.size() == 1 && text[0] >= ' ' && text[0] <= '~') return keys::typed_key_code(text[0]);
    if (text.size() > 2 && text[0] == '0' && lower(text[1]) == 'x') return parse_hex(text.substr(2));
    // Ctrl+Break stores the word 0000h (pc/keyboard.h), no key's code.
    if (same_name(text, "ctrl+break")) return uint16_t{0};
    if (same_name(text, "f11")) return keys::f11_code;
    for (const named_key& k : named_keys)
        if (same_name(text, k.name)) return keys::bios_key_code(k.usage, 0);
    return std::nullopt;
}

}  // namespace recorder
