// Unicode characters as the bytes of code page 437 that show them.
#pragma once

#include <cstdint>

namespace board {

// The byte whose glyph is `c`, or -1 when code page 437 has no such
// glyph. Control characters (tab, U+0000-U+001F, U+007F-U+009F) have
// none: the glyphs of bytes 1-31 and 127 are the little pictures.
int cp437_byte(char32_t c);

}  // namespace board
