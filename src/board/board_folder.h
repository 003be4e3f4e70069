// A board's folder as a whole: picture.png, banner.txt, notice.txt and
// board.txt, checked together (board/board.h reads them into a board).
#pragma once

#include <string>
#include <vector>

#include "board/board.h"
#include "board/eyes_file.h"
#include "base/png_file.h"

namespace board {

// The names every message about the folder starts with: the folder as
// given, without the slashes a shell's completion leaves at its end.
std::string folder_name(std::string folder);

// A folder's text files as bytes, read already: the kit's page holds them
// so, as typed. An empty eyes.txt is a board without eyes.
struct board_files {
    std::string banner, notice, names, eyes;
};

// The board of `files` and `picture` (the picture.png the folder would
// hold, 8-bit palette), checked by the same rules as a folder, the
// messages naming `folder`'s files; true when none is an error.
bool load_board(const std::string& folder, const board_files& files, png_file::indexed_image picture, board& b,
                report& r);

// What both loadings end with: the eyes painted into `picture`, the
// picture checked, `b` filled when `r` holds no error.
bool take_picture(const std::string& folder, const std::vector<eye_place>& eyes, png_file::indexed_image& picture,
                  board& b, report& r);

}  // namespace board
