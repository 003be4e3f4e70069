#include "feature/recording/json_text.h"

#include <cstdio>

#include "base/cp437.h"

namespace recorder {

// Control bytes are escaped rather than shown as the PC's little
// pictures: in a timeline they are what the program sent, not glyphs.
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
        } else {
            char utf8[4];
            out.append(utf8, base::encode_utf8(base::cp437_to_unicode(b), utf8));
        }
    }
    return out + "\"";
}

}  // namespace recorder
