#include "feature/keys/terminal_keys.h"

#include "feature/keys/bios_keys.h"
#include "base/cp437.h"

namespace keys {

namespace {

constexpr uint8_t escape = 0x1B;

// HID usages of the keys that arrive as sequences.
enum usage : uint16_t {
    u_f1 = 0x3A,   // F1 .. F12 follow in order
    u_insert = 0x49, u_home = 0x4A, u_page_up = 0x4B, u_delete = 0x4C, u_end = 0x4D, u_page_down = 0x4E,
    u_right = 0x4F, u_left = 0x50, u_down = 0x51, u_up = 0x52,
    u_escape = 0x29, u_backspace = 0x2A, u_tab = 0x2B, u_space = 0x2C,
    u_keypad_1 = 0x59,   // 1 .. 9 follow, then 0 and the point
};

uint16_t function_key(int n) { return static_cast<uint16_t>(u_f1 + n - 1); }

// The modifier parameter of xterm's sequences: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8.
uint8_t modifiers_from(int m) {
    if (m < 2) return 0;
    const int bits = m - 1;
    uint8_t out = 0;
    if (bits & 1) out |= shift;
    if (bits & (2 | 8)) out |= alt;
    if (bits & 4) out |= ctrl;
    return out;
}

// The US key that types ASCII character `c`, and whether Shift is held.
struct typed_key {
    uint16_t usage = 0;
    bool shifted = false;
};

typed_key us_key(uint8_t c) {
    if (c >= 'a' && c <= 'z') return {static_cast<uint16_t>(0x04 + c - 'a'), false};
    if (c >= 'A' && c <= 'Z') return {static_cast<uint16_t>(0x04 + c - 'A'), true};
    if (c >= '1' && c <= '9') return {static_cast<uint16_t>(0x1E + c - '1'), false};
    if (c == '0') return {0x27, false};
    if (c == ' ') return {u_space, false};
    // The other keys of the main block, unshifted and shifted.
    constexpr struct {
        uint16_t usage;
        char plain, shifted;
    } others[] = {
        {0x2D, '-', '_'}, {0x2E, '=', '+'}, {0x2F, '[', '{'}, {0x30, ']', '}'}, {0x31, '\\', '|'},
        {0x33, ';', ':'}, {0x34, '\'', '"'}, {0x35, '`', '~'}, {0x36, ',', '<'}, {0x37, '.', '>'},
        {0x38, '/', '?'}, {0x1E, 0, '!'}, {0x1F, 0, '@'}, {0x20, 0, '#'}, {0x21, 0, '$'}, {0x22, 0, '%'},
        {0x23, 0, '^'}, {0x24, 0, '&'}, {0x25, 0, '*'}, {0x26, 0, '('}, {0x27, 0, ')'},
    };
    for (const auto& k : others) {
        if (c == static_cast<uint8_t>(k.plain)) return {k.usage, false};
        if (c == static_cast<uint8_t>(k.shifted)) return {k.usage, true};
    }
    return {};
}

// A control character as the key that sends it: Enter, Tab, Backspace,
// Escape, or Ctrl with a letter or one of @ \ ] ^ _.
typed_key control_key(uint8_t c, uint8_t& modifiers) {
    switch (c) {
    case 0x0D: return {usage_enter, false};
    case 0x09: return {u_tab, false};
    case 0x08:
    case 0x7F: return {u_backspace, false};
    case escape: return {u_escape, false};
    default: break;
    }
    modifiers |= ctrl;
    if (c >= 0x01 && c <= 0x1A) return {static_cast<uint16_t>(0x04 + c - 1), false};
    switch (c) {
    case 0x00: return {0x1F, false};   // Ctrl+2 (Ctrl+@)
    case 0x1C: return {0x31, false};   // Ctrl+backslash
    case 0x1D: return {0x30, false};   // Ctrl+]
    case 0x1E: return {0x23, false};   // Ctrl+6 (Ctrl+^)
    case 0x1F: return {0x2D, false};   // Ctrl+- (Ctrl+_)
    default: return {};
    }
}

// The code page 437 byte that shows Unicode character `c`, or 0.
uint8_t cp437_byte(uint32_t c) {
    for (int b = 1; b < 256; ++b)
        if (base::cp437_to_unicode(static_cast<uint8_t>(b)) == c) return static_cast<uint8_t>(b);
    return 0;
}

// The numbered keys of CSI n ~ (VT220 and xterm numbering).
uint16_t tilde_key(int n) {
    switch (n) {
    case 1: case 7: return u_home;
    case 2: return u_insert;
    case 3: return u_delete;
    case 4: case 8: return u_end;
    case 5: return u_page_up;
    case 6: return u_page_down;
    case 11: case 12: case 13: case 14: case 15: return function_key(n - 10);
    case 17: case 18: case 19: case 20: case 21: return function_key(n - 11);
    case 23: case 24: return function_key(n - 12);
    default: return 0;
    }
}

// The key named by the final byte of CSI or SS3 sequences.
uint16_t final_key(uint8_t final) {
    switch (final) {
    case 'A': return u_up;
    case 'B': return u_down;
    case 'C': return u_right;
    case 'D': return u_left;
    case 'H': return u_home;
    case 'F': return u_end;
    case 'P': case 'Q': case 'R': case 'S': return function_key(final - 'P' + 1);
    default: return 0;
    }
}

// The keypad in application mode: SS3 p..y are 0..9, then the others.
uint16_t keypad_key(uint8_t final) {
    if (final == 'p') return 0x62;
    if (final >= 'q' && final <= 'y') return static_cast<uint16_t>(u_keypad_1 + final - 'q');
    switch (final) {
    case 'n': return 0x63;   // .
    case 'M': return usage_keypad_enter;
    case 'j': return 0x55;   // *
    case 'k': return 0x57;   // +
    case 'm': return 0x56;   // -
    case 'o': return 0x54;   // /
    case 'X': return 0x67;   // =
    default: return 0;
    }
}

void add(uint16_t usage, uint8_t modifiers, std::vector<uint16_t>& codes) {
    if (usage == 0) return;
    const uint16_t code = bios_key_code(usage, modifiers);
    if (code != 0) codes.push_back(code);
}

struct parameters {
    int values[4] = {0, 0, 0, 0};
    int count = 0;
    bool marked = false;   // a private marker (< = > ?): an answer, not a key
};

parameters parse_parameters(std::span<const uint8_t> bytes) {
    parameters p;
    bool any = false;
    for (const uint8_t b : bytes) {
        if (b >= '<' && b <= '?') {
            p.marked = true;
        } else if (b >= '0' && b <= '9') {
            if (p.count < 4 && p.values[p.count] < 100000) p.values[p.count] = p.values[p.count] * 10 + (b - '0');
            any = true;
        } else if (b == ';' || b == ':') {
            if (p.count < 4) ++p.count;
            any = true;
        }
    }
    if (any && p.count < 4) ++p.count;
    return p;
}

// A CSI sequence's final byte: the parameter and intermediate bytes
// (30h-3Fh, 20h-2Fh) come before it; rxvt's modified keys end in $ ^ @.
bool ends_csi(uint8_t b, std::span<const uint8_t> so_far) {
    if (b >= 0x40 && b <= 0x7E) return true;
    const bool marked = so_far.size() > 2 && so_far[2] >= '<' && so_far[2] <= '?';
    return b == '$' && !marked && so_far.size() > 2;
}

}  // namespace

void terminal_input::feed(std::span<const uint8_t> bytes, std::vector<uint16_t>& codes) {
    for (const uint8_t b : bytes) take(b, codes);
}

void terminal_input::flush(std::vector<uint16_t>& codes) {
    if (held_ == 1) add(u_escape, 0, codes);
    if (held_ == 2) character(sequence_[1], alt, codes);
    held_ = 0;
    overlong_ = false;
}

void terminal_input::take(uint8_t b, std::vector<uint16_t>& codes) {
    if (held_ == 0) {
        if (b == escape) {
            sequence_[held_++] = b;
        } else if (utf8_ && (b >= 0x80 || utf8_left_ > 0)) {
            take_utf8(b, codes);
        } else {
            character(b, 0, codes);
        }
        return;
    }
    if (held_ == 1) {
        if (b == '[' || b == 'O') {
            sequence_[held_++] = b;
        } else if (b == escape) {
            add(u_escape, 0, codes);   // the first was Escape; the second may begin a sequence
        } else {
            held_ = 0;
            character(b, alt, codes);
        }
        return;
    }
    if (b < 0x20 || b == 0x7F) {   // a control character cuts a sequence short
        held_ = 0;
        overlong_ = false;
        take(b, codes);
        return;
    }
    const bool ss3 = sequence_[1] == 'O';
    const bool console_f = !ss3 && held_ == 3 && sequence_[2] == '[';
    const bool final = ss3 ? !(b >= '0' && b <= '9') && b != ';'
                           : console_f || ((held_ > 2 || b != '[') && ends_csi(b, {sequence_.data(), held_}));
    if (held_ < sequence_.size())
        sequence_[held_++] = b;
    else
        overlong_ = true;
    if (final) finish_sequence(codes);
}

void terminal_input::finish_sequence(std::vector<uint16_t>& codes) {
    const size_t length = held_;
    held_ = 0;
    if (overlong_) {
        overlong_ = false;
        return;
    }
    const uint8_t final = sequence_[length - 1];
    const std::span<const uint8_t> middle(sequence_.data() + 2, length - 3);
    if (sequence_[1] == 'O') {   // SS3, perhaps with a modifier digit (old xterm)
        const parameters p = parse_parameters(middle);
        const uint8_t m = modifiers_from(p.count ? p.values[0] : 0);
        const uint16_t key = final_key(final);
        add(key ? key : keypad_key(final), m, codes);
        return;
    }
    if (length == 4 && sequence_[2] == '[') {   // the Linux console's F1 .. F5
        if (final >= 'A' && final <= 'E') add(function_key(final - 'A' + 1), 0, codes);
        return;
    }
    const parameters p = parse_parameters(middle);
    if (p.marked) return;
    for (const uint8_t b : middle)
        if (b < 0x30) return;   // intermediate bytes: not a key
    const uint8_t m = modifiers_from(p.count > 1 ? p.values[1] : 0);
    switch (final) {
    case '~':
        if (p.values[0] == 27 && p.count >= 3) return character(static_cast<uint32_t>(p.values[2]), m, codes);
        return add(tilde_key(p.values[0]), m, codes);
    case '$': return add(tilde_key(p.values[0]), shift, codes);
    case '^': return add(tilde_key(p.values[0]), ctrl, codes);
    case '@': return add(tilde_key(p.values[0]), ctrl | shift, codes);
    case 'Z': return add(u_tab, shift, codes);
    case 'u': return character(static_cast<uint32_t>(p.values[0]), m, codes);
    default: return add(final_key(final), m, codes);
    }
}

void terminal_input::character(uint32_t c, uint8_t modifiers, std::vector<uint16_t>& codes) {
    if (c >= 0x80) {
        const uint8_t b = utf8_ || c > 0xFF ? cp437_byte(c) : static_cast<uint8_t>(c);
        if (b != 0) codes.push_back(b);   // a character with no key: scan code 0
        return;
    }
    const auto byte = static_cast<uint8_t>(c);
    typed_key k = byte < 0x20 || byte == 0x7F ? control_key(byte, modifiers) : us_key(byte);
    if (k.shifted) modifiers |= shift;
    add(k.usage, modifiers, codes);
}

void terminal_input::take_utf8(uint8_t b, std::vector<uint16_t>& codes) {
    if (utf8_left_ > 0 && (b & 0xC0) == 0x80) {
        utf8_code_ = utf8_code_ << 6 | (b & 0x3F);
        if (--utf8_left_ == 0) character(utf8_code_, 0, codes);
        return;
    }
    utf8_left_ = 0;   // a broken sequence is dropped
    if ((b & 0xE0) == 0xC0) {
        utf8_code_ = b & 0x1F;
        utf8_left_ = 1;
    } else if ((b & 0xF0) == 0xE0) {
        utf8_code_ = b & 0x0F;
        utf8_left_ = 2;
    } else if ((b & 0xF8) == 0xF0) {
        utf8_code_ = b & 0x07;
        utf8_left_ = 3;
    } else if (b < 0x80) {
        if (b == escape)
            sequence_[held_++] = b;
        else
            character(b, 0, codes);
    }
}

}  // namespace keys
