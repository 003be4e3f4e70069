// A board's own BBS screens: what a caller of the board sees at login or
// in its menus, as .ANS files (code page 437 text with ANSI colours, 80
// columns, a SAUCE record naming the board, its author and group, the
// font "IBM VGA", blink as blink):
//
//   NOTICE.ANS   the closing notice as the PC shows it: the advert's own
//                closing screen run on the emulated PC, its text screen
//                down to the last row that shows something;
//   PICTURE.ANS  the picture as vorlanmere-term's code page 437 mode
//                draws it at 80 columns: half-blocks in the PC's 16
//                colours (8 of them behind), 60 picture rows in 30.
//
// Both are written with the terminal's own cells and encoder
// (feature/cells), in the encoding of a file that every terminal and
// viewer draws: the screen cleared, then every cell, row after row.
#pragma once

#include <string>

#include "board/board.h"

namespace kit {

inline constexpr char notice_screen_name[] = "NOTICE.ANS";
inline constexpr char picture_screen_name[] = "PICTURE.ANS";

// The board's notice screen; `date` (CCYYMMDD) for its record. The
// advert's arrays are made the board's (play_board) to run its closing
// screen: false, with the reason, when they cannot be.
bool notice_screen(const board::board& b, const std::string& date, std::string& ans, std::string& error);

// The board's picture screen (its picture as the advert starts, eyes
// painted); `date` for its record.
std::string picture_screen(const board::board& b, const std::string& date);

}  // namespace kit
