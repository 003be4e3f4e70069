// DOS-era console output, as the C runtimes of the time wrote to the
// screen: straight into text memory at the cursor, in a current attribute.
//
// At program start the console takes its idea of the screen once (its
// size, where its text memory is, the attribute under the cursor) and
// keeps it through the program's own mode changes. The attribute under
// the cursor, with its blink bit cleared, is the current attribute: the
// runtimes read it with the BIOS and kept only the colours. Setting the
// text colour changes the foreground only: the background stays that of
// the start attribute, and blink is off. Each byte goes to the cursor's cell
// and moves the cursor one column on; 10 moves one row down in the same
// column, 13 to the first column, 8 one column back (not past the first),
// 7 rings a bell nobody sees. Past the last column the line wraps; past
// the last row the screen scrolls up and the new row is filled with
// spaces in the current attribute.
//
// The cursor is the display's hardware cursor: the console is handed it
// with every write and leaves it where the text ended, as the runtimes
// read the BIOS cursor before writing and set it after.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// Where the console's output also goes (a terminal, a log): every byte
// written, with the attribute it was written in.
class console_sink {
public:
    virtual ~console_sink() = default;
    virtual void write(const char* bytes, size_t count, uint8_t attribute) = 0;
};

struct text_screen {
    uint8_t* memory;   // character, attribute pairs, row-major
    int columns;
    int rows;
    int cursor_row;
    int cursor_column;
};

class text_console {
public:
    // Takes the screen: its size, its memory, and the attribute of the
    // cell under the cursor, which without blink becomes the current one.
    void start(const text_screen& screen);
    void set_colour(uint8_t colour);
    // Writes at the cursor (row and column from 0) and moves it on.
    void write(const char* text, int& cursor_row, int& cursor_column);
    uint8_t attribute() const { return attribute_; }
    uint8_t start_attribute() const { return start_attribute_; }
    void set_sink(console_sink* sink) { sink_ = sink; }

private:
    void put(uint8_t byte, int& row, int& column);
    void scroll_up();

    uint8_t* memory_ = nullptr;
    int columns_ = 80;
    int rows_ = 25;
    uint8_t start_attribute_ = 0x07;
    uint8_t attribute_ = 0x07;
    console_sink* sink_ = nullptr;
};

}  // namespace pc
