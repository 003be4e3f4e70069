// A board as bytes, for a program that gets its board from a file it did
// not read from a folder: the web page carries its board so (base64 in
// the page). The kit writes the image of a board it loaded; a reader
// takes only an image whose every part fits the advert's arrays
// (board/played_board.h), whatever the bytes.
//
// Layout, integers little-endian:
//   "VLMB", format version 1 (one byte)
//   the picture's 64000 colour indexes, the palette's 768 levels (0-63)
//   six texts, each a 32-bit length and its bytes, no 0 among them:
//   the banner, the notice's three lines, the title, the program's name
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/played_board.h"

namespace board {

std::vector<uint8_t> board_image(const board& b);

// False, with what is wrong in `error`, when `bytes` is no image of a
// board the advert can play; `b` is only whole when it returns true.
bool read_board_image(std::span<const uint8_t> bytes, board& b, std::string& error);

// The largest image read_board_image takes: the head, the picture, and
// each text as long as its array's room allows.
inline constexpr std::size_t largest_board_image = 5 + 64000 + 768 + 4 + scroll_text_room - 1 +
                                                   3 * (4 + closing_line_room - 1) + 4 + title_room - 1 + 4 +
                                                   program_room - 1;

}  // namespace board
