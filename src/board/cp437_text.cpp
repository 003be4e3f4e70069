/*
 * Looks characters up in a map built once, by reversing base::cp437_to_unicode.
 */
#include "cp437_text.h"

#include <map>

#include "base/cp437.h"

namespace board {

int cp437_byte(char32_t c) {
    static const std::map<char32_t, uint8_t> bytes = [] {
        std::map<char32_t, uint8_t> m;
        // Starts at 1, so 0 is never returned.
        for (int b = 1; b < 256; ++b) m[base::cp437_to_unicode(static_cast<uint8_t>(b))] = static_cast<uint8_t>(b);
        return m;
    }();
    const auto found = bytes.find(c);
    return found == bytes.end() ? -1 : found->second;
}

}  // namespace board
