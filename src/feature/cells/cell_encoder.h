// Cells to the bytes a terminal draws them from, sending only the cells
// that changed since the last update.
//
// The encoder keeps the grid as the terminal shows it once every byte
// written so far has arrived, and where its cursor and colours stand, so
// an update is the shortest it can make of: a move of the cursor where
// cells are skipped (CSI n C along a row, CSI row;column H otherwise),
// an SGR only where the colours change (a space's foreground is
// anything), and the characters, as UTF-8 or as code page 437 bytes.
//
// Colours by depth: 24-bit SGR 38;2;r;g;b, 256-colour 38;5;n, the 16
// colours of a modern terminal 30-37 and 90-97 (backgrounds 40-47 and
// 100-107); the classic ANSI terminal of the boards has bold for the
// bright foregrounds and eight backgrounds, and knows no way back from
// bold but SGR 0. Autowrap is off while the encoder draws (the terminal
// program turns it off as it takes the screen, terminal_state.h):
// a cell written in the last column leaves the cursor there.
//
// For a file that any terminal or viewer draws (a BBS screen, .ANS), the
// encoding `wraps`: it counts on the autowrap every terminal starts with,
// so that whole rows follow one another without a move and a screen
// taller than the terminal's scrolls as text does; and it leaves the
// cursor as the terminal keeps it, neither hidden nor shown.
#pragma once

#include <string>

#include "feature/cells/cells.h"

namespace cells {

struct encoding {
    colour_depth depth = colour_depth::direct;
    bool utf8 = true;           // characters as UTF-8, else code page 437 bytes
    bool synchronized = true;   // each update between DEC mode 2026's begin and end
    bool wraps = false;         // the terminal wraps after the last column; the cursor is its own
};

class cell_encoder {
public:
    explicit cell_encoder(encoding e) : encoding_(e) {}

    const encoding& format() const { return encoding_; }
    // What the terminal shows is unknown (the start, a resize): the next
    // update clears the screen and writes every cell.
    void forget() { known_ = false; }
    // Appends the bytes that turn what the terminal shows into `target`,
    // with the cursor at (`cursor_row`, `cursor_column`) when `cursor` and
    // hidden otherwise. Returns the number of cells written.
    int update(const grid& target, bool cursor, int cursor_row, int cursor_column, std::string& out);

    // What the terminal shows.
    const grid& shown() const { return shown_; }

private:
    void move_to(int row, int column, std::string& out);
    void set_colours(const cell& c, std::string& out);
    void put_glyph(uint8_t glyph, std::string& out);
    void show_cursor(bool cursor, int row, int column, std::string& out);

    encoding encoding_;
    grid shown_;
    bool known_ = false;
    bool colours_known_ = false;
    cell colours_{};            // the SGR state: foreground, background, blink
    bool cursor_known_ = false;
    int row_ = 0, column_ = 0;  // the cursor
    bool cursor_visible_ = true;
    bool cursor_state_known_ = false;
};

}  // namespace cells
