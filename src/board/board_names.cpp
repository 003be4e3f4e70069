// board.txt: the board's names, one "name = value" a line.
#include <functional>
#include <vector>

#include "board_texts.h"
#include "cp437_text.h"
#include "utf8_lines.h"

namespace board {

namespace {

// Counted in characters: names_lines cuts the value before turning it into UTF-8, so no character
// is split.
constexpr std::size_t longest_title = 80;

std::u32string trimmed(const std::u32string& s) {
    // In "  a b " the first kept character is at 2 and the last at 4, so three are taken: "a b". A
    // string of blanks returns early, because substr would throw on npos.
    const std::size_t first = s.find_first_not_of(U" \t");
    if (first == std::u32string::npos) return {};
    return s.substr(first, s.find_last_not_of(U" \t") - first + 1);
}

// Names DOS opens as devices whatever follows them: CON.EXE is the
// console. Besides its own, the memory managers' drivers (HIMEM's XMS,
// EMM386's EMS, with and without a page frame) are devices on the many PCs
// that load them.
bool device_name(const std::string& name) {
    static const char* const devices[] = {"CON",  "PRN",  "AUX",     "NUL",      "CLOCK$",   "CONFIG$",
                                          "COM1", "COM2", "COM3",    "COM4",     "LPT1",     "LPT2",
                                          "LPT3", "LPT4", "EMMXXXX0", "EMMQXXX0", "XMSXXXX0"};
    // The whole name must match, in capitals: CON is refused, CONSOLE is not.
    for (const char* d : devices)
        if (name == d) return true;
    return false;
}

// `at(i)` is the place of the value's character i.
void check_title(const std::u32string& value, const std::function<std::string(std::size_t)>& at, report& r) {
    // An empty value has no character 0, but at(0) still gives a place, the end of the line.
    if (value.empty()) r.error(at(0), "the title is empty: write the board's name, as the window's title shows it");
    // No PC limits a window's title, but a title bar shows about 80
    // characters, and the programs keep that many.
    if (value.size() > longest_title)
        r.warning(at(longest_title), "the title is " + std::to_string(value.size()) +
                                         " characters long: a window's title bar shows about 80, and the programs "
                                         "keep the first 80, so it is cut here");
    // Besides the codes below 0x20 this takes in 0x7F to 0x9F. Blanks were trimmed at the ends
    // only, so a tab between two words is reported. One message is enough, so the loop stops at
    // the first.
    for (std::size_t i = 0; i < value.size(); ++i)
        if (const char32_t c = value[i]; c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            r.error(at(i), "the title holds control character " + code_point_name(c) + ": remove it");
            break;
        }
}

// The screens' record holds 20 characters of code page 437 for each.
constexpr std::size_t longest_credit = 20;

// Only reports; names_lines does the cutting. An empty credit passes without a message.
void check_credit(const std::string& key, const std::u32string& value,
                  const std::function<std::string(std::size_t)>& at, report& r) {
    if (value.size() > longest_credit)
        r.warning(at(longest_credit), "the " + key + " is " + std::to_string(value.size()) +
                                          " characters long: the BBS screens' record keeps 20, so it is cut here");
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char32_t c = value[i];
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            r.error(at(i), "the " + key + " holds control character " + code_point_name(c) + ": remove it");
            return;
        }
        // A negative result means the code page has no byte for the character. This is a warning,
        // where a control character is an error.
        if (cp437_byte(c) < 0) {
            r.warning(at(i), quoted(c) + " is not in code page 437, which the BBS screens' record is written in: "
                                         "it shows as '?' there");
            return;
        }
    }
}

// Gives at most one message for a name that breaks the length or letter rules, by returning at the
// first; the later tests can then count on one to eight legal characters.
void check_program(const std::u32string& value, const std::string& where, report& r) {
    const std::string name = to_utf8(value);
    if (value.empty() || value.size() > 8) {
        r.error(where, "the program's name is " + std::to_string(value.size()) +
                           " characters long: MS-DOS takes one to eight before .EXE");
        return;
    }
    for (char32_t c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') continue;
        if (c >= 'a' && c <= 'z')
            r.error(where, "the program's name has small letters: write it in capital letters, as MS-DOS shows it");
        else
            r.error(where, quoted(c) + " in the program's name: use letters A-Z, digits, - and _ only");
        return;
    }
    // Small letters were refused above, so comparing with capitals is enough, here and in
    // device_name.
    if (name == "VORLANT")
        r.error(where, "VORLANT.EXE is the name of the advert's test build: choose another name");
    if (device_name(name)) r.error(where, name + " is an MS-DOS device, not a file: choose another name");
}

}  // namespace

void read_names(const std::string& folder, board_texts& texts, report& r) {
    const std::string file = folder + "/board.txt";
    std::vector<text_line> lines;
    // When the lines could not be read, names_lines is left out, so the report does not also claim
    // that the title and program are missing.
    if (read_utf8_lines(file, file, lines, r)) names_lines(file, lines, texts, r);
}

void names_lines(const std::string& file, const std::vector<text_line>& lines, board_texts& texts, report& r) {
    // These catch a name given twice, and at the end a missing title or program. Author and group
    // may be missing.
    bool have_title = false, have_program = false, have_author = false, have_group = false;
    for (const text_line& line : lines) {
        const std::u32string text = trimmed(line.chars);
        if (text.empty() || text[0] == '#') continue;
        // The first '=' divides the line, so a value may hold more of them: "title = A=B" gives
        // the title "A=B".
        const std::size_t equals = text.find('=');
        // Counted in the untrimmed line, so that messages name the column an editor shows. The
        // line is known to hold something, so there is a first character to find.
        const int indent = static_cast<int>(line.chars.find_first_not_of(U" \t"));
        const std::string where = text_place(file, line.number, indent + 1);
        if (equals == std::u32string::npos) {
            r.error(where, "a line without '=': write \"title = ...\" or \"program = ...\", or start it with #");
            continue;
        }
        const std::string key = to_utf8(trimmed(text.substr(0, equals)));
        const std::u32string value = trimmed(text.substr(equals + 1));
        // For "title = X" the '=' is at 6 and the X at 8, so messages say column 9. With nothing
        // after the '=', npos becomes -1 and the place just past the line's end is used instead.
        const int value_column = static_cast<int>(line.chars.find_first_not_of(U" \t", line.chars.find('=') + 1));
        const std::string value_where =
            text_place(file, line.number, (value_column < 0 ? static_cast<int>(line.chars.size()) : value_column) + 1);
        const int first = value_column < 0 ? static_cast<int>(line.chars.size()) : value_column;
        // The value is an unbroken piece of the line, so its character i lies i columns after its
        // first.
        const auto at = [&](std::size_t i) { return text_place(file, line.number, first + static_cast<int>(i) + 1); };
        if (key == "author" || key == "group") {
            bool& seen = key == "author" ? have_author : have_group;
            if (seen) r.error(where, "a second " + key + ": the board has one; remove one of them");
            seen = true;
            // Checked at full length and cut only afterwards, or the warning about a long credit
            // could never appear.
            check_credit(key, value, at, r);
            (key == "author" ? texts.author : texts.group) = to_utf8(value.substr(0, longest_credit));
            if (value.find(replace_open) != std::u32string::npos)
                r.note(value_where, "still marked for replacing: write your board's own " + key +
                                        " in place of the one between << and >>");
        } else if (key == "title" || key == "program") {
            bool& seen = key == "title" ? have_title : have_program;
            if (seen) r.error(where, "a second " + key + ": the board has one; remove one of them");
            seen = true;
            if (key == "title") {
                check_title(value, at, r);
                texts.title = to_utf8(value.substr(0, longest_title));
            } else {
                check_program(value, value_where, r);
                // Kept uncut and even when check_program refused it; the error in the report is
                // what stops the board.
                texts.program = to_utf8(value);
            }
            if (value.find(replace_open) != std::u32string::npos)
                r.note(value_where, "still marked for replacing: write your board's own " + key +
                                        " in place of the one between << and >>");
        } else {
            r.error(where, "'" + key + "' is not a name the board has: board.txt names its title and program "
                           "(and if you like its author and group)");
        }
    }
    const int end = lines.empty() ? 1 : lines.back().number + 1;
    if (!have_title)
        r.error(text_place(file, end, 1), "no title: add a line \"title = \" and the board's name for the window");
    if (!have_program)
        r.error(text_place(file, end, 1),
                "no program: add a line \"program = \" and the MS-DOS program's name, up to eight capitals");
}

std::string board_short_name(const board_texts& texts) {
    // As the build names a board's programs (assets/CMakeLists.txt): a
    // closing "BBS" in any case, after a space or tab, goes.
    std::string title = texts.title;
    const auto is_b = [](char c) { return c == 'b' || c == 'B'; };
    const size_t n = title.size();
    // "Vorlanmere BBS" has 14 characters with the space at 10, and is cut to the first 10.
    // Something must stand before the blank, so " BBS" alone is kept. If only blanks stand there,
    // npos + 1 wraps to 0 and the title becomes empty.
    if (n > 4 && is_b(title[n - 3]) && is_b(title[n - 2]) && (title[n - 1] == 's' || title[n - 1] == 'S') &&
        (title[n - 4] == ' ' || title[n - 4] == '\t'))
        title.resize(title.find_last_not_of(" \t", n - 4) + 1);
    // Keeps ASCII letters and digits, in small letters, and turns each run of other characters
    // into one hyphen, with none at either end: "The Cat's Den!" gives "the-cat-s-den". The bytes
    // of an accented letter count as such other characters.
    const auto shortened = [](const std::string& text) {
        std::string name;
        for (char c : text) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            const bool capital = c >= 'A' && c <= 'Z';
            if (letter || capital) name += capital ? static_cast<char>(c - 'A' + 'a') : c;
            else if (!name.empty() && name.back() != '-') name += '-';
        }
        while (!name.empty() && name.back() == '-') name.pop_back();
        return name;
    };
    const std::string name = shortened(title);
    // A title without a single ASCII letter or digit, such as "***", leaves nothing, so the
    // program's name is used in the same form.
    return name.empty() ? shortened(texts.program) : name;
}

}  // namespace board
