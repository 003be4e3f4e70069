// What the recorder assumes about the advert it records, in one place.
//
// The recorder reaches the advert only through the machine, and reads
// some of its doings off the screen: the banner steps in the timeline,
// the character that scrolled in, the length of a run for its progress.
// Each assumption is checked against a run of the advert by the tests
// (tests/feature/recording/advert_facts_test.cpp), so a change to the advert that
// breaks one fails there rather than quietly in a timeline.
#pragma once

#include <algorithm>
#include <cstdint>

#include "board/advert_palette.h"
#include "display/display.h"
#include "pc/clock.h"

namespace recorder::advert_facts {

// The banner's band (rows 19 to 26 of the mode 13h screen, as the board's
// rules name them), copied to the frame buffer whole at every one-pixel
// step of the scroll.
constexpr int band_rows = board::band_last_row - board::band_first_row + 1;
constexpr uint32_t band_offset = 320 * board::band_first_row;
constexpr uint32_t band_bytes = 320 * band_rows;

// A character takes eight steps to scroll in; after the eighth, its
// glyph fills the band's rightmost eight columns.
constexpr int steps_per_character = 8;
constexpr int glyph_column = 312;

// Glyph row r is drawn in the banner's colour of that row (160 + 10 r, a
// yellow that darkens row by row); where the glyph is clear, the band
// shows the picture.
constexpr uint8_t glyph_colour(int row) { return static_cast<uint8_t>(board::banner_colour(row)); }
inline uint8_t band_background(uint32_t offset) { return picture[offset]; }

// How long the advert runs: the banner's first pass ends at about
// 3.34 s; a key is read at the end of the pass it arrives in (a pass is
// eight frames of 14.27 ms); from the key read to the advert's end, the
// fade and the closing notice take 1.83 s.
constexpr pc::picoseconds first_pass_end = 3'337'693 * pc::ps_per_us;
constexpr pc::picoseconds pass_length = 114'145 * pc::ps_per_us;
constexpr pc::picoseconds after_key_read = 1'828'289 * pc::ps_per_us;

// When the advert ends if its first key arrives at `key`, to within half
// a pass.
constexpr pc::picoseconds estimated_end(pc::picoseconds key) {
    return std::max(key, first_pass_end) + pass_length / 2 + after_key_read;
}

}  // namespace recorder::advert_facts
