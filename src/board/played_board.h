// The board the advert plays, as its code reaches it: the fixed arrays
// picture, picture_palette, scroll_text and the closing lines
// (display/display.h, effects/banner.h, advert/closing_screen.h), with the
// names the hosts show (board_names.h). The programs that can play any
// board define them with room for the largest board the checker passes
// and fill them before the advert runs; the build's own board is in them
// from the start (vorlanmere_assets), so a program that chooses none plays
// that one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "board/board.h"

namespace board {

// The room of each array, its terminating 0 included: a banner of 65535
// bytes (its 16-bit index), a notice line of 80 columns with its three
// line ends at most, a title of 80 characters of up to four UTF-8 bytes,
// a program name of eight.
inline constexpr std::size_t scroll_text_room = 65536;
inline constexpr std::size_t closing_line_room = 84;
inline constexpr std::size_t title_room = 321;
inline constexpr std::size_t program_room = 9;

// Whether every text of `b` fits its array.
bool fits_played_arrays(const board& b);

// Copies `b` into the advert's arrays; false, changing nothing, when a
// text does not fit (never for a board load_board passed).
bool play_board(const board& b);

// `--board FOLDER` of the programs that play the advert: loads the folder
// and plays it. False when it is no board the advert can play: then the
// checker's errors and a last line that starts with `program` went to
// `messages`, and nothing was changed. A board that plays is played
// without a word: its notes are the kit's to tell.
bool play_board_folder(const std::string& folder, const char* program, FILE* messages);

}  // namespace board
