// A board's texts as the advert uses them, read from its folder:
//
//   banner.txt  the banner's items, one a line; the advert follows each
//               with two spaces, a left-right arrow and two spaces.
//   notice.txt  the closing notice: the framed name, the framed number
//               and the credit line, three lines as they show on screen.
//   board.txt   the names: "title = ..." (the window's title) and
//               "program = ..." (the MS-DOS program's name, NAME.EXE),
//               and if the sysop likes "author = ..." and "group = ..."
//               (who made the board's BBS screens, for their SAUCE
//               records); lines starting with # are comments.
#pragma once

#include <string>
#include <vector>

#include "report.h"
#include "utf8_lines.h"

namespace board {

struct board_texts {
    std::string scroll_text;       // code page 437, separators included, no terminator
    std::string closing_lines[3];  // code page 437, each with its line ends
    std::string title;             // UTF-8
    std::string program;           // up to eight characters, no .EXE
    std::string author, group;     // UTF-8, up to 20 characters each, or empty
};

// The separator the advert puts after every item of the banner.
inline constexpr char banner_separator[] = "  \x1D  ";
// The marks `vorlanmere-kit new` puts around the texts to replace.
inline constexpr char32_t replace_open[] = U"<<";
inline constexpr char32_t replace_close[] = U">>";

// Each reads one file of `folder` into `texts`, with a message in `r`
// for every rule the file breaks.
void read_banner(const std::string& folder, board_texts& texts, report& r);
void read_notice(const std::string& folder, board_texts& texts, report& r);
void read_names(const std::string& folder, board_texts& texts, report& r);

// The same rules for a file's lines already read (utf8_lines.h), `file`
// the name messages give: the kit's page checks what is typed so.
void banner_lines(const std::string& file, const std::vector<text_line>& lines, board_texts& texts, report& r);
void notice_lines(const std::string& file, const std::vector<text_line>& lines, board_texts& texts, report& r);
void names_lines(const std::string& file, const std::vector<text_line>& lines, board_texts& texts, report& r);

// The board's short name, for its files (`vorlanmere-kit build`'s and the
// kit's page's downloads): its title without a closing "BBS", in small
// letters, every run of other characters one '-' ("Brackenfold BBS":
// brackenfold); from the program's name when the title leaves nothing.
std::string board_short_name(const board_texts& texts);

}  // namespace board
