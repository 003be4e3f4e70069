// A board: everything of the advert that is the board's own, as one value.
// It is read from the board's folder by load_board, which applies every
// rule the kit's check tells of (the check is this same reading), so a
// board that loaded is one the advert can play.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/board_texts.h"
#include "board/report.h"

namespace board {

struct board {
    std::array<uint8_t, 64000> picture{};   // 320 x 200 colour indexes, top row first
    std::array<uint8_t, 768> palette{};     // 256 DAC entries: red, green, blue, levels 0-63
    board_texts texts;                      // banner, notice, title, program name
};

// Reads `folder` (picture.png, banner.txt, notice.txt, board.txt) into
// `b`, with a message in `r` for every rule a file breaks; true when
// none is an error. `b` is only whole when it returns true.
bool load_board(const std::string& folder, board& b, report& r);

}  // namespace board
