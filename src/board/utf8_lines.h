// Text files as a person writes them: UTF-8, with or without a byte-order
// mark, lines ended by LF or CR LF. Each line is kept as its characters,
// so that a column is a count of characters, as an editor shows it.
#pragma once

#include <string>
#include <vector>

#include "report.h"

namespace board {

struct text_line {
    int number;            // from 1
    std::u32string chars;  // without the line end
};

// Reads `path` (shown in messages as `shown`); false, with an error in
// `r`, when it cannot be read or is not UTF-8. A last line without a line
// end counts; nothing after the last line end makes no line.
bool read_utf8_lines(const std::string& path, const std::string& shown, std::vector<text_line>& lines, report& r);
// The same for a file's bytes already read (the kit's page checks what
// is typed so); false, with an error in `r`, when they are not UTF-8.
bool utf8_lines_of(const std::string& bytes, const std::string& shown, std::vector<text_line>& lines, report& r);

std::string to_utf8(const std::u32string& text);
std::string to_utf8(char32_t c);
// "U+00E9".
std::string code_point_name(char32_t c);
// "'é' (U+00E9)", a character named in a message.
std::string quoted(char32_t c);

}  // namespace board
