// The names a build's programs go by. Vorlanmere's build keeps its own
// (vorlanmere, vorlanmere-record, "Vorlanmere"); a board's build
// (-DVORLANMERE_ADVERT) names them after the board, so that the board's
// package and Vorlanmere's install side by side. Help texts, manual
// pages, the desktop entry and the package's description are written
// with Vorlanmere's names and take the build's through `named`.
#pragma once

#include <string>
#include <string_view>

namespace program_names {

struct names {
    std::string_view program;  // the window program's file name: a-z, 0-9 and -
    std::string_view board;    // the board's name in running text, UTF-8
};

// How a text is written, for the board's name in it.
enum class format {
    plain,
    roff,     // a manual page: backslashes escaped, a leading . or ' defused
    desktop,  // a desktop entry's value: backslashes escaped
};

// `text` with Vorlanmere's names replaced by `n`'s, word by word:
// "vorlanmere" (and "VORLANMERE") is the program's name, also where a
// suffix follows as in vorlanmere-record or vorlanmere.png, but not in
// vorlanmere-kit, which is every board's, nor inside a longer word such as
// VORLANMERE_PRESENTATION_RECORD; "Vorlanmere" is the board's name.
std::string named(std::string_view text, const names& n, format f = format::plain);

// The board's name in running text, from its title: the title without a
// closing "BBS" ("Brackenfold BBS" is the Brackenfold BBS's advert).
std::string board_name(std::string_view title);

// This build's names (program_names.cpp, written by the build).
const names& build_names();

inline std::string named(std::string_view text) { return named(text, build_names()); }

}  // namespace program_names
