/*
 * Edits one input line over a template, one byte per call. start() loads the template and notes
 * the cursor column, then take() sends each byte to key(), or to awaited() when an earlier byte
 * left a wait pending. Both end in the same few operations (type, copy, erase), which keep line_,
 * length_ and the template pointer in step with what was echoed. Since the screen is never read
 * back, erasing works out a character's width again from the start column and the line.
 */
#include "pc/line_editor.h"

#include "pc/bios_teletype.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr int line_room = 127;   // the command interpreter's buffer, less the carriage return

// The editing keys, by scan code.
constexpr uint8_t f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40;
constexpr uint8_t left = 0x4B, right = 0x4D, insert = 0x52, del = 0x53;

// Control characters show as ^ and a letter, but for tab and the two
// that are printable symbols in the PC's character set (¶ and §).
bool shown_as_caret(uint8_t c) { return c < 0x20 && c != '\t' && c != 0x14 && c != 0x15; }

// A character as the line editor shows it.
void echo(machine& pc, uint8_t c) {
    // The first space is unconditional, so a tab at a multiple of eight still moves on a full
    // eight columns.
    if (c == '\t') {
        do teletype(pc, ' ');
        while (pc.cursor_column() % 8 != 0);
        return;
    }
    if (shown_as_caret(c)) {
        teletype(pc, '^');
        // Setting bit 6 turns the control code into its letter: 3 becomes 0x43, C, and 0x1A
        // becomes 0x5A, Z.
        c = static_cast<uint8_t>(c | 0x40);
    }
    teletype(pc, static_cast<char>(c));
}

// Must agree with echo(), or erase() would rub out the wrong number of columns. A tab at column 5
// is 3 wide, at column 8 it is 8 wide.
int width_at(uint8_t c, int column) {
    if (c == '\t') return 8 - column % 8;
    return shown_as_caret(c) ? 2 : 1;
}

}  // namespace

void line_editor::start(machine& pc, const char* template_line) {
    template_length_ = 0;
    // Stopping at 127 leaves the last of the 128 bytes for the terminator; a longer template is
    // cut.
    while (template_line[template_length_] && template_length_ < line_room) {
        template_[template_length_] = template_line[template_length_];
        ++template_length_;
    }
    template_[template_length_] = 0;
    start_column_ = pc.cursor_column();
    restart();
}

// Leaves the template and start_column_ alone, so Esc and F5 can start over on a new row at the
// same column.
void line_editor::restart() {
    length_ = 0;
    line_[0] = 0;
    template_at_ = 0;
    insert_ = false;
    waiting_ = waiting::key;
}

line_editor::outcome line_editor::take(machine& pc, uint8_t byte) {
    const waiting was = waiting_;
    // Cleared before the dispatch because the handlers may set the next wait. F2 then x arrives as
    // 0, 0x3C, x: the 0 sets scan_code, 0x3C sets copy_up_to, and x does the copy and leaves key.
    waiting_ = waiting::key;
    if (was == waiting::key) return key(pc, byte);
    awaited(pc, was, byte);
    return outcome::editing;
}

void line_editor::awaited(machine& pc, waiting was, uint8_t byte) {
    switch (was) {
    case waiting::scan_code:
        extended(pc, byte);
        break;
    case waiting::copy_up_to:
    case waiting::skip_up_to:
        // An extended key cannot be searched for, but its scan code is still to come; without this
        // wait that byte would be taken as a typed character.
        if (byte == 0) {
            waiting_ = waiting::ignored_scan_code;
        } else if (const int count = distance_to(byte); count > 0) {
            if (was == waiting::copy_up_to) copy(pc, count);
            else template_at_ += count;
        }
        break;
    case waiting::ignored_scan_code:
    case waiting::key:
        break;
    }
}

line_editor::outcome line_editor::key(machine& pc, uint8_t byte) {
    switch (byte) {
    case 0:
        waiting_ = waiting::scan_code;
        break;
    case 3:
        teletype(pc, "^C\r\n");
        return outcome::cancelled;
    case 8:
    case 0x7F:
        erase(pc);
        break;
    // Only the screen moves to a new row; the line and the template pointer stay as they are, and
    // editing goes on.
    case 10:
        teletype(pc, "\r\n");
        break;
    case 13:
        teletype(pc, '\r');
        return outcome::entered;
    case 0x1B:
        teletype(pc, "\\\r\n");
        while (pc.cursor_column() < start_column_) teletype(pc, ' ');
        restart();
        break;
    default:
        type(pc, byte);
        break;
    }
    return outcome::editing;
}

void line_editor::extended(machine& pc, uint8_t scan) {
    switch (scan) {
    case f1:
    case right:
        copy(pc, 1);
        break;
    case f2:
        waiting_ = waiting::copy_up_to;
        break;
    case f3:
        copy(pc, template_length_ - template_at_);
        break;
    case f4:
        waiting_ = waiting::skip_up_to;
        break;
    case f5:
        teletype(pc, '@');
        // Runs to length_ inclusive so that the terminator is copied too. This has to come before
        // restart(), which empties line_.
        for (int i = 0; i <= length_; ++i) template_[i] = line_[i];
        template_length_ = length_;
        teletype(pc, "\r\n");
        while (pc.cursor_column() < start_column_) teletype(pc, ' ');
        restart();
        break;
    case f6:
        // Calls type() directly, so ^Z is stored, echoed and limited like any typed character.
        type(pc, 0x1A);
        break;
    case left:
        erase(pc);
        break;
    case insert:
        insert_ = !insert_;
        break;
    case del:
        if (template_at_ < template_length_) ++template_at_;
        break;
    default:
        break;
    }
}

void line_editor::type(machine& pc, uint8_t c) {
    if (length_ == line_room) {
        teletype(pc, '\a');
        return;
    }
    line_[length_++] = static_cast<char>(c);
    line_[length_] = 0;
    echo(pc, c);
    if (!insert_ && template_at_ < template_length_) ++template_at_;
}

// The template's next `count` characters, as far as the template and
// the line have room; a copy ends insertion.
void line_editor::copy(machine& pc, int count) {
    insert_ = false;
    for (; count > 0 && length_ < line_room && template_at_ < template_length_; --count) {
        const auto c = static_cast<uint8_t>(template_[template_at_++]);
        line_[length_++] = static_cast<char>(c);
        line_[length_] = 0;
        echo(pc, c);
    }
}

void line_editor::erase(machine& pc) {
    if (length_ == 0) return;
    // Both columns are measured before the line shrinks. With start column 4 and the line a, tab,
    // the columns after one and two characters are 5 and 8, so erasing the tab takes three
    // backspaces.
    const int from = column_after(length_ - 1);
    const int width = column_after(length_) - from;
    line_[--length_] = 0;
    for (int i = 0; i < width; ++i) teletype(pc, "\b \b");
    if (!insert_ && template_at_ > 0) --template_at_;
}

// How far on the template has `c`, looking past its next character.
int line_editor::distance_to(uint8_t c) const {
    for (int i = template_at_ + 1; i < template_length_; ++i)
        if (static_cast<uint8_t>(template_[i]) == c) return i - template_at_;
    return 0;
}

int line_editor::column_after(int length) const {
    // Has to walk from the start, since a tab's width depends on the column it begins in.
    int column = start_column_;
    for (int i = 0; i < length; ++i) column += width_at(static_cast<uint8_t>(line_[i]), column);
    return column;
}

}  // namespace pc
