// Code page 437, the PC's character set, in Unicode terms.
//
// The PC's display shows every byte as a glyph: 1-31 and 127 are the
// little pictures (smileys, card suits, arrows, the house), 128-255 the
// accented letters, Greek, box drawing, blocks and mathematics. Byte 0
// shows nothing. This table says which Unicode character each glyph is,
// so text the program wrote for the PC screen can be shown elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace base {

// The Unicode character that byte `b`'s glyph shows (0 for byte 0).
char32_t cp437_to_unicode(uint8_t b);

// Writes `c` as UTF-8 into `out` (room for 4 bytes); returns the count.
size_t encode_utf8(char32_t c, char* out);

}  // namespace base
