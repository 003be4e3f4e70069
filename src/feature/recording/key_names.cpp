#include "feature/recording/key_names.h"

#include <array>

namespace recorder {

namespace {

struct named_key {
    std::string_view name;
    uint16_t code;
};

// Extended keys give character 0 and their scan code; F11 and F12 exist
// only on the enhanced keyboard, whose BIOS reports them as 85h and 86h.
// Ctrl+Break stores the word 0000h (pc/keyboard.h).
constexpr std::array<named_key, 29> named_keys{{
    {"enter", 0x1C0D},  {"esc", 0x011B},    {"escape", 0x011B}, {"space", 0x3920}, {"tab", 0x0F09},
    {"backspace", 0x0E08}, {"f1", 0x3B00},  {"f2", 0x3C00},     {"f3", 0x3D00},    {"f4", 0x3E00},
    {"f5", 0x3F00},     {"f6", 0x4000},     {"f7", 0x4100},     {"f8", 0x4200},    {"f9", 0x4300},
    {"f10", 0x4400},    {"f11", 0x8500},    {"f12", 0x8600},    {"up", 0x4800},    {"down", 0x5000},
    {"left", 0x4B00},   {"right", 0x4D00},  {"home", 0x4700},   {"end", 0x4F00},   {"pgup", 0x4900},
    {"pgdn", 0x5100},   {"ins", 0x5200},    {"del", 0x5300},    {"ctrl+break", 0x0000},
}};

// Scan codes of the main block's keys for printable characters, by row of
// the keyboard; shifted characters share their key's code.
uint8_t scan_code_of(char c) {
    constexpr std::string_view rows[] = {
        "1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./",
        "!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?",
    };
    constexpr uint8_t first_code[] = {0x02, 0x10, 0x1E, 0x2B};
    if (c == ' ') return 0x39;
    for (int r = 0; r < 8; ++r) {
        const size_t at = rows[r].find(c);
        if (at != std::string_view::npos) return static_cast<uint8_t>(first_code[r % 4] + at);
    }
    return 0;
}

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
    if (text.size() == 1 && text[0] >= ' ' && text[0] <= '~') {
        const uint8_t scan = scan_code_of(text[0]);
        return static_cast<uint16_t>(scan << 8 | static_cast<uint8_t>(text[0]));
    }
    if (text.size() > 2 && text[0] == '0' && lower(text[1]) == 'x') return parse_hex(text.substr(2));
    for (const named_key& k : named_keys)
        if (same_name(text, k.name)) return k.code;
    return std::nullopt;
}

}  // namespace recorder
