// The names the board's programs go by, from the board's folder
// (board/played_board.h).
#pragma once

// The window's title, UTF-8.
extern char board_title[];
// The MS-DOS program's name without its .EXE, as typed at the prompt.
extern char dos_program_name[];
