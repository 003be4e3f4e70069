// DOS's buffered keyboard input (function 0Ah): the line editor through
// which the command interpreter reads its command lines.
//
// It takes console input a byte at a time (an extended key comes as 0,
// then its scan code) and echoes through the BIOS teletype. A character
// goes into the line and is echoed; a control character shows as ^ and a
// letter, a tab as spaces to the next multiple of eight columns. The
// previous line is the template, with a pointer into it that every
// character typed moves one on: F1 (or Right) copies the template's next
// character, F3 all the rest, F2 and F4 copy or skip up to the character
// typed next, Del skips one, Ins makes typing insert (the pointer stays),
// F5 makes the line so far the template and starts over (shown as @ and
// a new line), F6 puts in ^Z. Backspace (and Left) erases the last
// character and moves the pointer back. Esc abandons the line: a
// backslash, a new line, spaces to the column where input began, and an
// empty line with the same template. Ctrl-C abandons it too: DOS shows ^C
// and a new line, and the caller starts again. Enter ends the line,
// echoed as a carriage return alone. The line holds 127 characters; one
// more rings the bell instead. Other extended keys do nothing.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

class machine;

class line_editor {
public:
    enum class outcome : uint8_t { editing, entered, cancelled };

    // A new line at the cursor, editing over `template_line`.
    void start(machine& pc, const char* template_line);
    outcome take(machine& pc, uint8_t byte);
    // The line as typed so far (Enter not included).
    const char* line() const { return line_.data(); }

private:
    // What the next byte is: a key, an extended key's scan code, the
    // character F2 or F4 looks for, or the scan code of an extended key
    // given to F2 or F4 (which does nothing).
    enum class waiting : uint8_t { key, scan_code, copy_up_to, skip_up_to, ignored_scan_code };

    void restart();
    // The byte a wait was for (not a key of its own), and a key.
    void awaited(machine& pc, waiting was, uint8_t byte);
    outcome key(machine& pc, uint8_t byte);
    void extended(machine& pc, uint8_t scan);
    void type(machine& pc, uint8_t c);
    void copy(machine& pc, int count);
    void erase(machine& pc);
    int distance_to(uint8_t c) const;
    int column_after(int length) const;

    std::array<char, 128> template_{};
    std::array<char, 128> line_{};
    int template_length_ = 0;
    int template_at_ = 0;
    int length_ = 0;
    int start_column_ = 0;
    bool insert_ = false;
    waiting waiting_ = waiting::key;
};

}  // namespace pc
