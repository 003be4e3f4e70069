// The closing notice as the advert writes it, for tests that follow it to
// the screen and to standard output.
#pragma once

#include "pc/machine.h"

namespace text_test {

inline const char notice_line_1[] = "\xB3\xDD\xDB  Vorlanmere  \xDB\xDE\xB3\n\r";
inline const char notice_line_2[] = "\xB3\xDD\xDB 212.555.0147 \xDB\xDE\xB3\n\n\r";
inline const char notice_line_3[] = "Advert coded for Vorlanmere BBS\n";

// The closing screen's steps as the advert takes them after its return to
// mode 03h: the text colour, then the three lines.
inline void write_closing_notice(pc::machine& m) {
    m.set_video_mode(0x03);
    m.text_colour(7);
    m.write_text(notice_line_1);
    m.write_text(notice_line_2);
    m.write_text(notice_line_3);
}

// The notice in UTF-8, as a terminal shows it.
inline const char notice_utf8[] =
    "│▌█  Vorlanmere  █▐│\n"
    "│▌█ 212.555.0147 █▐│\n"
    "\n"
    "Advert coded for Vorlanmere BBS\n";

}  // namespace text_test
