// The notice left on the DOS screen when the advert ends: the board's name
// and telephone number in small frames, and a credit line, faded in from
// black in the text mode.
#pragma once

// The three lines as written to the console, code page 437 frames
// included; each ends with the line feeds and carriage return that place
// the next.
extern char closing_line_1[];
extern char closing_line_2[];
extern char closing_line_3[];

void show_closing_screen();
