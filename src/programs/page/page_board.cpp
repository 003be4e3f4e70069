// The advert's arrays in the page's module (board/played_board.h): empty
// until the page hands the module its board (page_exports.cpp), so that
// one module plays every board and carries none of its own.
#include <cstdint>

#include "board/played_board.h"

uint8_t picture[64000];
uint8_t picture_palette[768];
char scroll_text[board::scroll_text_room];
char closing_line_1[board::closing_line_room];
char closing_line_2[board::closing_line_room];
char closing_line_3[board::closing_line_room];
char board_title[board::title_room];
char dos_program_name[board::program_room];
