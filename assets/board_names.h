// The names the board's programs go by, from the board's folder.
#pragma once

// The window's title, UTF-8.
extern const char board_title[];
// The MS-DOS program's name without its .EXE, as typed at the prompt.
extern const char dos_program_name[];
