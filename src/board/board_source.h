// A board as the C++ source the build compiles into the hosts: the
// advert's arrays (board/played_board.h) defined with the board's bytes,
// each with room for any board. Every text is one string literal with
// every byte that is not plain printable ASCII escaped, so no text of a
// folder can end the literal or run as code.
#pragma once

#include <string>

#include "board/board.h"

namespace kit {

std::string board_source(const board& b);

}  // namespace kit
