// A board as the C++ source the build compiles into the hosts: the
// advert's arrays (board/played_board.h) defined with the board's bytes,
// each with room for any board. Every text is one string literal with
// every byte that is not plain printable ASCII escaped, so no text of a
// folder can end the literal or run as code.
#pragma once

#include <string>

#include "board/board.h"

namespace board {

std::string board_source(const board& b);

// `bytes` as a C++ string literal: every byte that is not plain printable
// ASCII as a three-digit octal escape, which no following digit can
// lengthen; a long text in pieces of 64 bytes, which the compiler joins.
std::string string_literal(const std::string& bytes);

}  // namespace board
