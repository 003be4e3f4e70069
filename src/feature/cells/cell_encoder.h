// Cells to the bytes a terminal draws them from, sending only the cells
// that differ from what the terminal shows.
//
// The encoder keeps the grid as the terminal shows it once every byte
// written so far has arrived (the caller's screen), and where its cursor
// and colours stand, so an update is the shortest it can make of: a move
// of the cursor where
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
// A slow line cannot carry every change of every frame, so an update may
// be given a budget of bytes: it then sends the cells in an order that
// makes the screen whole soonest and stops before the budget is spent.
// The cells that have stood still for a few updates go first (during the
// picture's reveal, the rows already final), going on where the last
// cut-off update stopped; then the rows with cells still changing (the
// banner's, the eyes'), which would soon need sending again, each whole
// (a row of the banner's letters half sent would show two steps at once,
// so the row the caller is to see move is not sent in part with the
// settled cells):
// a row the caller is to see move first (the banner's, unless the last
// update sent it), then the one sent longest ago, and one row whatever it
// costs, so that every row gets its turn. What an update leaves unsent is
// not lost: the next update is again the difference between the caller's
// screen and the frame it is given.
//
// Cells that already look as they should are not sent: a space's
// foreground does not show, a character in its background's colour shows
// only that colour, a block cell is its two halves however drawn (and is
// drawn in whichever of its looks costs the fewest colour bytes), and a
// screen that is mostly to become blank is cleared (in black, which the
// erase fills with) rather than written over cell by cell, with only what
// is not blank drawn after it.
//
// For a file that any terminal or viewer draws (a BBS screen, .ANS), the
// encoding `wraps`: every cell is written in order, none skipped and no
// budget kept; it counts on the autowrap every terminal starts with,
// so that whole rows follow one another without a move and a screen
// taller than the terminal's scrolls as text does; and it leaves the
// cursor as the terminal keeps it, neither hidden nor shown.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "feature/cells/cells.h"

namespace cells {

// `n` in decimal at the end of `out`, as escape sequences and sixel
// commands take their numbers.
void append_number(uint32_t n, std::string& out);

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
    // hidden otherwise, in at most `budget` bytes (the cells that do not
    // fit are left for later updates; a first update's clear always goes,
    // and so does one row of the cells still changing).
    // Returns the number of cells written.
    int update(const grid& target, bool cursor, int cursor_row, int cursor_column, std::string& out,
               size_t budget = std::numeric_limits<size_t>::max());

    // Of the rows still changing, `row` goes first (-1: none).
    void prefer_row(int row) { preferred_row_ = row; }

    // What the terminal shows.
    const grid& shown() const { return shown_; }
    // The last update left the terminal showing its target whole.
    bool whole() const { return whole_; }

private:
    struct pen {   // what a cell's bytes depend on, kept to take a cell back
        bool colours_known;
        cell colours;
        bool cursor_known;
        int row, column;
    };
    pen save() const { return {colours_known_, colours_, cursor_known_, row_, column_}; }
    void restore(const pen& p);
    cell blank() const;
    void clear(std::string& out);
    bool clear_is_shorter(const grid& target) const;
    int update_in_order(const grid& target, std::string& out);
    void note_changes(const grid& target);
    bool settled(size_t at) const;
    // Draws cell `at` of `target` unless it looks so already; true when drawn.
    bool send_cell(const grid& target, size_t at, std::string& out);
    // Send the differing cells of their kind from where that kind stopped;
    // false when they did not all go.
    bool send_settled(const grid& target, size_t start, size_t limit, int& written, std::string& out);
    bool send_changing(const grid& target, size_t start, size_t limit, int& written, std::string& out);
    void move_to(int row, int column, std::string& out);
    void set_colours(const cell& c, std::string& out);
    cell cheapest_look(const cell& c, std::string& scratch);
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
    bool whole_ = true;
    // The order of an update: when each cell's target last changed (in
    // updates), the last target, and where each kind's sending stopped.
    uint64_t updates_ = 0;
    std::vector<uint64_t> changed_, before_change_;   // each cell's last change, and the one before
    std::vector<bool> changing_rows_;   // rows with a cell still changing to send
    std::vector<uint64_t> last_sent_;   // the update that last sent each row of changing cells
    std::vector<int> order_;
    int preferred_row_ = -1;
    grid last_target_;
    size_t resume_cell_ = 0;   // where the settled cells go on from
};

}  // namespace cells
