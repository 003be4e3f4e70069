// The closing notice as the advert leaves it on the PC's screen, made
// without the PC: for a run cut short (SIGTERM), whose caller's screen
// is to be left as at a normal end, and for a terminal that shows plain
// text only.
//
// The notice is the board's closing lines (advert/closing_screen.h) as
// the console writes them on a cleared text screen: a line feed steps
// down, a carriage return back to the left.
#pragma once

#include <string>

namespace terminal {

enum class notice_characters {
    cp437,   // the bytes as they are
    utf8,    // each byte the character its PC glyph shows
    ascii,   // frames and blocks drawn with | - + #, the rest as ?
};

// The notice as lines of text ending in CR LF, trailing blanks dropped,
// with no escape sequence.
std::string notice_as_text(notice_characters c);

// The notice on a terminal's screen: the screen cleared, the lines at its
// top, the colours the terminal's own, the cursor two lines below the
// last, at the left, where the board's next line goes.
std::string notice_on_screen(notice_characters c);

}  // namespace terminal
