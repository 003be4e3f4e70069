// Console output as the C runtimes of the time did it: straight into text
// memory at the cursor, in a current attribute, the cursor kept by the
// BIOS.
//
// At program start the console takes its idea of the screen once from
// the BIOS data area (columns, rows, the active page's text memory) and
// the attribute under the cursor, blink cleared, and keeps it through the
// program's own mode changes. The text colour sets the foreground only; the background
// stays that of the start attribute, blink off. Each write reads the
// cursor from the BIOS, puts its bytes (10 one row down, 13 to the first
// column, 8 one back, 7 nothing; wrap past the last column, scroll past
// the last row) and moves the BIOS cursor to where they left it.
#pragma once

#include <cstdint>

void console_start();
// The attribute the next bytes are written in.
uint8_t console_attribute();
