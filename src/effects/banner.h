// The banner: one line of text scrolling right to left through screen rows
// 19 to 26 over the picture, one pixel per step, eight steps a character,
// each glyph row in its own colour and the picture showing through
// wherever the glyph is clear.
#pragma once

#include <cstdint>

// The message: the board's items, each followed by two spaces, byte 29
// (the font's left-right arrow) and two spaces, then a 0 terminator;
// every byte below 128, at most 65535 of them (Vorlanmere's are 233).
extern char scroll_text[];

// Position in scroll_text of the next character to scroll in.
extern uint16_t text_index;
// The rows of the character being scrolled in, top first.
extern uint8_t glyph_rows[8];
// The text alone, 8 rows of 320 colour indices for screen rows 19-26;
// 0 is clear. The picture never enters it.
extern uint8_t scroll_buffer[2560];
// Where picture and text are put together before they go to the screen.
extern uint8_t band_buffer[2560];

void reset_banner();
// Scrolls the next character of the text in and moves on, wrapping to the
// first character after the last separator.
void banner_pass();
void scroll_in_character(uint8_t ch);
// One step of one pixel: mask selects the glyph column entering at the
// right (80h is the leftmost).
void scroll_in_column(uint8_t mask);
void copy_band_background();
