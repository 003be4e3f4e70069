#include "pc/console.h"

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

void text_console::put(uint8_t byte, int& row, int& column) {
    switch (byte) {
    case 7:
        return;
    case 8:
        if (column > 0) --column;
        return;
    case 10:
        ++row;
        break;
    case 13:
        column = 0;
        return;
    default: {
        uint8_t* cell = memory_ + 2 * (row * columns_ + column);
        cell[0] = byte;
        cell[1] = attribute_;
        if (++column == columns_) {
            column = 0;
            ++row;
        }
        break;
    }
    }
    if (row == rows_) {
        scroll_up();
        row = rows_ - 1;
    }
}

void text_console::scroll_up() {
    const size_t row_bytes = 2 * static_cast<size_t>(columns_);
    std::memmove(memory_, memory_ + row_bytes, row_bytes * (rows_ - 1));
    uint8_t* last = memory_ + row_bytes * (rows_ - 1);
    for (int c = 0; c < columns_; ++c) {
        last[2 * c] = ' ';
        last[2 * c + 1] = attribute_;
    }
}

}  // namespace pc
