#include "pc/console.h"

#include <algorithm>
#include <cstring>

namespace pc {

void text_console::start(const text_screen& screen) {
    memory_ = screen.memory;
    columns_ = screen.columns;
    rows_ = screen.rows;
    const int cell = screen.cursor_row * columns_ + screen.cursor_column;
    start_attribute_ = memory_[2 * cell + 1];
    attribute_ = start_attribute_ & 0x7F;
}

void text_console::set_colour(uint8_t colour) {
    attribute_ = static_cast<uint8_t>((start_attribute_ & 0x70) | (colour & 0x0F));
}

void text_console::write(const char* text, int& cursor_row, int& cursor_column) {
    if (!memory_) return;
    // A cursor someone parked off the screen writes at its nearest cell
    // rather than outside text memory.
    if (cursor_row < 0 || cursor_row >= rows_) cursor_row = cursor_row < 0 ? 0 : rows_ - 1;
    if (cursor_column < 0 || cursor_column >= columns_) cursor_column = cursor_column < 0 ? 0 : columns_ - 1;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) put(static_cast<uint8_t>(text[i]), cursor_row, cursor_column);
    if (sink_) sink_->write(text, length, attribute_);
}

// The cursor is taken as a cell number, the screen's cells counted row
// after row: a character moves it one cell on, wrapping by itself, a line
// feed one row's worth of cells on; past the last cell the screen
// scrolls. (The MS-DOS program's console, dos/console.cpp, does the same
// with a row and a column, and is written apart on purpose: the DOSBox
// comparison checks one against the other.)
void text_console::put(uint8_t byte, int& row, int& column) {
    if (byte == 7) return;                                 // the bell nobody sees
    if (byte == 8 || byte == 13) {                         // back one, or to the first column
        column = byte == 13 ? 0 : std::max(column - 1, 0);
        return;
    }
    int cell = row * columns_ + column;
    if (byte == 10) {
        cell += columns_;
    } else {
        memory_[2 * cell] = byte;
        memory_[2 * cell + 1] = attribute_;
        ++cell;
    }
    if (cell >= columns_ * rows_) {
        scroll_up();
        cell -= columns_;
    }
    row = cell / columns_;
    column = cell % columns_;
}

void text_console::scroll_up() {
    const size_t line = 2 * static_cast<size_t>(columns_);
    uint8_t* const end = memory_ + line * static_cast<size_t>(rows_);
    std::copy(memory_ + line, end, memory_);
    for (uint8_t* cell = end - line; cell != end; cell += 2) {
        cell[0] = ' ';
        cell[1] = attribute_;
    }
}

}  // namespace pc
