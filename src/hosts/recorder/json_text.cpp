/*
 * Turns bytes of code page 437 text into a quoted JSON string in UTF-8. Bytes from 80h up are
 * looked up in a table and encoded; the ASCII ones are copied or escaped as JSON requires.
 */
#include "hosts/recorder/json_text.h"

#include <cstdio>

namespace recorder {

namespace {

// Code page 437, 80h to FFh.
constexpr char16_t upper_half[129] =
    u"ÇüéâäàåçêëèïîìÄÅ"
    u"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»"
    u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    u"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩"
    u"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// Catches a glyph lost or doubled in the table, which would shift the bytes after it: B3h must
// still be │ and DBh █.
static_assert(upper_half[0x33] == u'│' && upper_half[0x5B] == u'█' && upper_half[0x7F] == u'\u00A0');

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are the most needed, as the table holds single char16_t units: █ (U+2588)
        // becomes E2 96 88.
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string json_string_cp437(std::string_view bytes) {
    std::string out = "\"";
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\r') {
            out += "\\r";
        } else if (b < 0x20 || b == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", b);
            out += escape;
        } else if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            append_utf8(out, upper_half[b - 0x80]);
        }
    }
    return out + "\"";
}

}  // namespace recorder
