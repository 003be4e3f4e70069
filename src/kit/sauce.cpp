#include "kit/sauce.h"

#include <vector>

#include "board/cp437_text.h"
#include "board/utf8_lines.h"

namespace kit {

namespace {

void put_le(std::string& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out += static_cast<char>(value >> 8 * i & 0xFF);
}

// The SAUCE date: eight digits, or spaces when it is not one.
std::string date_field(const std::string& date) {
    if (date.size() == 8 && date.find_first_not_of("0123456789") == std::string::npos) return date;
    return std::string(8, ' ');
}

}  // namespace

std::string sauce_text(std::string_view text, std::size_t size) {
    std::string out;
    // The board's names are checked UTF-8 of one line; anything else
    // leaves the field blank.
    std::vector<board::text_line> lines;
    board::report ignored;
    if (board::utf8_lines_of(std::string(text), "", lines, ignored) && !lines.empty())
        for (char32_t c : lines[0].chars) {
            if (out.size() == size) break;
            const int b = board::cp437_byte(c);
            out += b < 0 ? '?' : static_cast<char>(b);
        }
    out.resize(size, ' ');
    return out;
}

std::string with_sauce(std::string_view screen, const sauce_fields& fields) {
    std::string out(screen);
    out += '\x1A';
    out += "SAUCE00";
    out += sauce_text(fields.title, 35);
    out += sauce_text(fields.author, 20);
    out += sauce_text(fields.group, 20);
    out += date_field(fields.date);
    put_le(out, static_cast<uint32_t>(screen.size()), 4);
    out += '\x01';   // character data
    out += '\x01';   // ANSi
    put_le(out, static_cast<uint32_t>(fields.columns), 2);
    put_le(out, static_cast<uint32_t>(fields.rows), 2);
    put_le(out, 0, 2);
    put_le(out, 0, 2);
    out += '\0';   // no comment lines
    // Bit 0 iCE colours (off: blink is blink); bits 1-2 the letters'
    // spacing, 1 for 8 pixels, 2 for 9; bits 3-4 the aspect, 1 for the
    // stretch to 4:3, 2 for square pixels.
    const int flags = (fields.nine_pixel_letters ? 2 : 1) << 1 | (fields.stretched ? 1 : 2) << 3;
    out += static_cast<char>(flags);
    std::string font(sauce_font);
    font.resize(22, '\0');
    out += font;
    return out;
}

}  // namespace kit
