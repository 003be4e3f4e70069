// 8-bit palette PNG files for pictures kept as colour indices. The palette
// of such a file holds 6-bit DAC levels widened to 8 bits by repeating their
// top bits, so that the top six bits of each stored byte are the level again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace indexed_png {

struct image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // width * height colour indices, top row first
    std::vector<uint8_t> palette;  // 256 entries of red, green, blue, 8 bits each
};

inline uint8_t widen_level(uint8_t level) { return static_cast<uint8_t>((level << 2) | (level >> 4)); }
inline uint8_t narrow_level(uint8_t byte) { return static_cast<uint8_t>(byte >> 2); }

// Writes a 256-entry palette PNG; false when the file could not be written
// (nothing is left behind then).
bool write(const std::string& path, const image& picture);

// Reads a palette PNG of bit depth 8; palettes shorter than 256 entries are
// padded with black. False, with a reason, when it is not such a file.
bool read(const std::string& path, image& picture, std::string& error);

}  // namespace indexed_png
