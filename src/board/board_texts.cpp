/*
 * Checks the lines of a board's banner and notice and turns them into code page 437 bytes. The
 * reading functions load a file and hand its lines to banner_lines or notice_lines, which hold the
 * rules. Both convert character by character through text_byte and carry on after an error, so one
 * run reports many faults. A character without a byte is left out, so the texts match the files
 * only when no error was reported.
 */
#include "board_texts.h"

#include <vector>

#include "cp437_text.h"
#include "utf8_lines.h"

namespace board {

namespace {

// The banner's position is a 16-bit index that must reach the terminator.
constexpr std::size_t longest_banner = 65535;
constexpr int screen_columns = 80;

// The code page 437 byte for c, or -1 with an error that says why not.
int text_byte(char32_t c, const std::string& where, report& r) {
    // Taken before the lookup because a tab has no byte either, and would otherwise get the advice
    // to remove it.
    if (c == '\t') {
        r.error(where, "a tab: write spaces instead");
        return -1;
    }
    const int b = cp437_byte(c);
    if (b < 0) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            r.error(where, "control character " + code_point_name(c) + ", which shows nothing: remove it");
        else
            r.error(where, quoted(c) + " is not in code page 437: write it with the characters code page 437 has");
    }
    return b;
}

// Gives at most one note a line, at the opening mark. A line with only a closing mark is noted at
// column 1, since at is then npos.
void note_marks(const text_line& line, const std::string& file, report& r) {
    const std::size_t at = line.chars.find(replace_open);
    if (at == std::u32string::npos && line.chars.find(replace_close) == std::u32string::npos) return;
    r.note(text_place(file, line.number, static_cast<int>(at == std::u32string::npos ? 0 : at) + 1),
           "still marked for replacing: write your board's own text in place of the one between << and >>");
}

// Also true for no characters at all, which is why banner_lines skips empty lines first.
bool blank(const std::u32string& chars) { return chars.find_first_not_of(U' ') == std::u32string::npos; }

}  // namespace

void read_banner(const std::string& folder, board_texts& texts, report& r) {
    const std::string file = folder + "/banner.txt";
    std::vector<text_line> lines;
    // When the read fails, texts keeps its old banner, because the clearing happens in
    // banner_lines.
    if (read_utf8_lines(file, file, lines, r)) banner_lines(file, lines, texts, r);
}

void banner_lines(const std::string& file, const std::vector<text_line>& lines, board_texts& texts, report& r) {
    texts.scroll_text.clear();
    // Shared by the two length checks below, so an overlong banner is reported once, where it
    // first passes the limit.
    bool too_long = false;
    for (const text_line& line : lines) {
        if (line.chars.empty()) continue;
        if (blank(line.chars))
            r.note(text_place(file, line.number, 1),
                   "a line of spaces only: the banner shows it as an empty item between two arrows; remove it");
        note_marks(line, file, r);
        for (std::size_t i = 0; i < line.chars.size(); ++i) {
            const std::string where = text_place(file, line.number, static_cast<int>(i) + 1);
            const int b = text_byte(line.chars[i], where, r);
            // Reports the character but does not drop it: the byte is still appended below and
            // counts towards the length.
            if (b >= 128)
                r.error(where, quoted(line.chars[i]) + " is byte " + std::to_string(b) +
                                   " of code page 437, but the banner's 8 x 8 ROM font has only the first 128 "
                                   "characters: write it with ASCII letters and signs");
            // Leaves out -1. A zero, which would end the text early, cannot come from cp437_byte.
            if (b > 0) texts.scroll_text += static_cast<char>(b);
            // Exactly one past the limit, 65536 bytes, so the error names the character that
            // crossed it. too_long stops a following character that adds no byte from reporting
            // again.
            if (texts.scroll_text.size() == longest_banner + 1 && !too_long) {
                too_long = true;
                r.error(where, "the banner passes 65535 bytes here, its separators counted, but its 16-bit index "
                               "counts only that far: shorten the banner from here on");
            }
        }
        // The last item gets its separator too: items of 3 and 4 bytes make 3 + 5 + 4 + 5 = 17
        // bytes.
        texts.scroll_text += banner_separator;
        if (texts.scroll_text.size() > longest_banner && !too_long) {
            too_long = true;
            r.error(text_place(file, line.number, static_cast<int>(line.chars.size()) + 1),
                    "with the separator after this item the banner passes 65535 bytes, but its 16-bit index "
                    "counts only that far: shorten the banner from here on");
        }
    }
    // Each line with any character adds at least a separator, so this holds only when the file has
    // no such line.
    if (texts.scroll_text.empty())
        r.error(text_place(file, 1, 1), "the banner is empty: write the board's items, one a line");
}

void read_notice(const std::string& folder, board_texts& texts, report& r) {
    const std::string file = folder + "/notice.txt";
    std::vector<text_line> lines;
    if (read_utf8_lines(file, file, lines, r)) notice_lines(file, lines, texts, r);
}

void notice_lines(const std::string& file, const std::vector<text_line>& lines, board_texts& texts, report& r) {
    // What the console does at each line's end: down one row, and one more
    // after the number, leaving a blank row before the credit line.
    static const char* const line_ends[3] = {"\n\r", "\n\n\r", "\n"};
    static const char* const names[3] = {"the board's name in its frame", "the board's number in its frame",
                                         "the credit line"};
    if (lines.size() < 3) {
        const int next = lines.empty() ? 1 : lines.back().number + 1;
        r.error(text_place(file, next, 1), "the notice has " + std::to_string(lines.size()) +
                                               " lines; it needs three: " + names[lines.size()] +
                                               (lines.size() < 2 ? " and more" : "") + " from here");
    }
    if (lines.size() > 3)
        r.error(text_place(file, lines[3].number, 1),
                "a fourth line: the notice has three (name, number, credit line); remove this one and any after it");
    // Lines past the third are reported above but not converted, as there are three closing lines.
    // With fewer than three, the remaining entries of closing_lines keep what they held.
    for (std::size_t n = 0; n < lines.size() && n < 3; ++n) {
        const text_line& line = lines[n];
        std::string bytes;
        note_marks(line, file, r);
        for (std::size_t i = 0; i < line.chars.size(); ++i) {
            const std::string where = text_place(file, line.number, static_cast<int>(i) + 1);
            const int b = text_byte(line.chars[i], where, r);
            // text_byte accepts these because code page 437 has a picture for each, so they must
            // be caught here, before they reach the console as commands.
            if (b == 7 || b == 8 || b == 10 || b == 13) {
                r.error(where, quoted(line.chars[i]) + " is byte " + std::to_string(b) +
                                   " of code page 437, which the console acts on (bell, backspace, line feed, "
                                   "carriage return) instead of showing it: use another character");
            } else if (b > 0) {
                bytes += static_cast<char>(b);
            }
        }
        // Counts characters as typed, rejected ones included: 83 of them put the error at column
        // 81 and ask for 3 fewer.
        if (line.chars.size() > screen_columns)
            r.error(text_place(file, line.number, screen_columns + 1),
                    "this line is " + std::to_string(line.chars.size()) +
                        " columns wide and the text screen has 80: shorten it by " +
                        std::to_string(line.chars.size() - screen_columns));
        // Stored even after errors, then without the rejected characters.
        texts.closing_lines[n] = bytes + line_ends[n];
    }
    if (lines.size() >= 2 && lines[0].chars.size() != lines[1].chars.size())
        r.note(text_place(file, lines[1].number, 1),
               "the framed lines are " + std::to_string(lines[0].chars.size()) + " and " +
                   std::to_string(lines[1].chars.size()) +
                   " columns wide, so their frames do not line up: pad the shorter one with spaces");
}

}  // namespace board
