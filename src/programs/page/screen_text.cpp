/*
 * Converts the machine's text memory to UTF-8 row by row, trimming blanks at the right and the
 * bottom.
 */
#include "programs/page/screen_text.h"

#include "base/cp437.h"
#include "pc/machine.h"

namespace web {

std::string screen_text(const pc::machine& pc) {
    std::string text;
    size_t kept = 0;   // the text up to the last row that shows anything
    for (int row = 0; row < pc::text_rows; ++row) {
        int length = 0;
        for (int column = 0; column < pc::text_columns; ++column) {
            // A cell takes two bytes, the character first, so row 1 starts at byte 160.
            const uint8_t b = pc.text_memory()[2 * (row * pc::text_columns + column)];
            if (b != 0 && b != ' ') length = column + 1;
        }
        for (int column = 0; column < length; ++column) {
            const uint8_t b = pc.text_memory()[2 * (row * pc::text_columns + column)];
            char utf8[4];
            const char32_t c = b == 0 ? U' ' : base::cp437_to_unicode(b);
            text.append(utf8, base::encode_utf8(c, utf8));
        }
        text += '\n';
        // Blank rows between written ones survive, because the next written row moves this mark
        // past them.
        if (length > 0) kept = text.size();
    }
    text.resize(kept);
    return text;
}

}  // namespace web
