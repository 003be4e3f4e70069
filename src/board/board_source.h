// A board as the C++ source the build compiles in: the advert's arrays
// (board/played_board.h) defined with the board's bytes. Every text is
// one string literal with every byte that is not plain printable ASCII
// escaped, so no text of a folder can end the literal or run as code.
#pragma once

#include <string>

#include "board/board.h"

namespace kit {

enum class source_room {
    any_board,   // the hosts': room for any board, the picture and texts replaceable
    own_board,   // the MS-DOS program's: each text sized by its bytes
};

std::string board_source(const board& b, source_room room);

}  // namespace kit
