// The closing notice as the advert writes it, for tests that follow it to
// the screen and to standard output.
#pragma once

namespace text_test {

inline const char notice_line_1[] = "\xB3\xDD\xDB  Vorlanmere  \xDB\xDE\xB3\n\r";
inline const char notice_line_2[] = "\xB3\xDD\xDB 212.555.0147 \xDB\xDE\xB3\n\n\r";
inline const char notice_line_3[] = "Advert coded for Vorlanmere BBS\n";

// The notice in UTF-8, as a terminal shows it.
inline const char notice_utf8[] =
    "│▌█  Vorlanmere  █▐│\n"
    "│▌█ 212.555.0147 █▐│\n"
    "\n"
    "Advert coded for Vorlanmere BBS\n";

}  // namespace text_test
