// The video BIOS's teletype (int 10h function 0Eh) in text mode, as DOS
// and its line editor write through it: bell (ignored), backspace (not
// past the first column), carriage return, line feed, and characters
// written at the cursor, each keeping the attribute of the cell it goes
// into. A line feed on the last row scrolls the screen up and fills the
// new row with the attribute under the cursor.
//
// Beside bios_video.h, whose tables the machine's mode set takes: this is
// a service over the machine, so it cannot live in that file without the
// two including each other.
#pragma once

namespace pc {

class machine;

void teletype(machine& pc, char c);
void teletype(machine& pc, const char* text);

}  // namespace pc
