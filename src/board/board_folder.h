// A board's folder as a whole: picture.png, banner.txt, notice.txt and
// board.txt, checked together (board/board.h reads them into a board).
#pragma once

#include <string>

#include "board/board.h"

namespace kit {

// The names every message about the folder starts with: the folder as
// given, without the slashes a shell's completion leaves at its end.
std::string folder_name(std::string folder);

}  // namespace kit
