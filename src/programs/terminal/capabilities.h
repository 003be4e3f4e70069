// What the terminal can show: asked of it at start, and chosen from.
//
// The questions are the window reports of xterm's window operations
// (CSI 14 t: the text area in pixels, CSI 16 t: a cell in pixels, CSI 18
// t: the text area in cells) and then the primary device attributes (CSI
// c), which every terminal since the VT100 answers and which therefore
// ends the wait: answers come in the order asked, and a terminal that
// knows no window reports still answers the last question. A 4 among the
// attributes says the terminal draws sixel graphics. A terminal that
// answers nothing (a pipe, a plain line) is waited for no longer than a
// short time, and then taken for the plainest kind.
//
// Keys typed while the answers are awaited are not answers: they are
// handed on to the keyboard.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "feature/cells/cells.h"

namespace terminal {

struct terminal_facts {
    bool answered = false;   // the device attributes came back
    bool sixel = false;
    int columns = 0, rows = 0;             // the text area in cells
    int width = 0, height = 0;             // the text area in pixels
    int cell_width = 0, cell_height = 0;   // one cell in pixels
    // A telnet caller's terminal type (TTYPE), lower case; empty when
    // none was told.
    std::string caller_type;
};

// A size as told (by the system, an answer, a telnet caller) brought
// within 0 (unknown) and the largest (feature/cells: largest_columns,
// largest_rows, largest_cell_pixels).
int bounded(long long size, int largest);

constexpr const char* capability_queries = "\x1b[14t\x1b[16t\x1b[18t\x1b[c";

// Takes the answers out of `bytes` into `facts`; every other byte goes to
// `rest` in order. True once the device attributes have been seen.
bool take_answers(std::span<const uint8_t> bytes, terminal_facts& facts, std::vector<uint8_t>& rest);

// Asks the terminal on `in` / `out` and waits for the answers at most
// `timeout` seconds; what was typed meanwhile is added to `typed`. The
// sizes the system knows (TIOCGWINSZ) fill what the answers leave open.
terminal_facts ask_terminal(int in, int out, double timeout, std::vector<uint8_t>& typed);

// How the advert is shown.
enum class mode : uint8_t {
    automatic,   // chosen from what the terminal says (choose_mode)
    sixel,       // sixel graphics, the text screens as text
    truecolor,   // half-blocks in 24-bit colour
    colours_256, // half-blocks in the 256-colour palette
    colours_16,  // half-blocks in the 16 colours, characters in UTF-8
    cp437,       // the classic 80 x 25 board terminal: code page 437, 16 colours
};

// The names --mode takes, and the mode of a name (automatic when unknown).
const char* mode_name(mode m);
bool mode_from_name(const std::string& name, mode& m);

// Where the advert is shown, besides what the terminal said.
struct surroundings {
    bool terminal = true;     // the output is a terminal (not a socket)
    bool utf8 = true;         // the locale's characters are UTF-8
    bool door = false;        // started as a door, by a board's drop file
    bool sixel_built = false; // this program can draw sixels
    std::string term;         // $TERM
    std::string colorterm;    // $COLORTERM
    uint32_t bits_per_second = 0;   // the line's speed, 0 for no limit
};

// The richest mode the terminal has said it can show.
//
// A board's caller, or a socket, gets the mode of its terminal type when
// telnet told one (caller_mode) and otherwise the classic terminal.
// Else sixel where the attributes say so; 24-bit colour where $COLORTERM
// says so; 16 colours on the Linux console; the 16 colours on a VT100 or
// VT102 (whatever the attributes say: they show no more), or in
// another locale than UTF-8 the classic terminal; 256 colours on a
// terminal that answered; and one that answered nothing the 16 colours in
// UTF-8 or, in another locale, the classic terminal. A line too slow for
// that mode gets the next cheaper one it carries (within_line).
mode choose_mode(const terminal_facts& facts, const surroundings& where);

// What a line of so many bits per second can carry of each mode.
//
// A mode keeps time on a line when the line carries its whole picture
// in two seconds: the picture is then whole on the caller's screen soon
// after the reveal, and the banner moves several times a second. What a
// whole picture costs was measured on the default advert at 80 x 25
// cells of 8 x 16 pixels (the largest update of an unlimited run: 152 KB
// in sixels, 47 KB in 24-bit colour, 16 KB in 256 colours, 7 KB in 16),
// and grows with the grid's cells (the sixel picture with its pixels).
// The classic terminal's 80 x 25 in 16 colours is the cheapest there is:
// it is shown at any speed.
// The least line speed at which `m` keeps time on a terminal of `facts`
// (0: any).
uint32_t least_line_speed(mode m, const terminal_facts& facts);

// `richest` if a line of `bits_per_second` (0: no limit) carries it, else
// the next cheaper mode the terminal shows that the line carries: sixel
// gives way to the half-blocks the terminal would get without sixels
// (`without_sixel`), 24-bit colour to 256, 256 to 16; 16 colours and
// the classic terminal are the last of their kinds.
mode within_line(mode richest, mode without_sixel, const terminal_facts& facts, uint32_t bits_per_second);


// The mode for a telnet caller of terminal type `type` (lower case): a
// terminal of today's desktops (xterm and its kin, tmux, GNU screen,
// rxvt, PuTTY, the Linux console, ...) gets the UTF-8 modes by what its
// name says it shows (24-bit colour, 256 colours, else 16); a board's
// terminal (ANSI, a BBS client), a VT100, or any other name code page 437.
mode caller_mode(const std::string& type);

// A terminal that shows text and nothing else ($TERM or a caller's type
// "dumb"): it gets the notice as plain text, no escape sequence.
bool plain_text_only(const terminal_facts& facts, const surroundings& where);

// Whether the terminal has an alternate screen that gives the main one
// back (xterm's 1049): not the Linux console, a VT100 and its kin, a
// dumb terminal, or GNU screen (`gnu_screen`: $STY, not inside tmux),
// whose altscreen is off unless set.
bool has_alternate_screen(const surroundings& where, bool gnu_screen);

}  // namespace terminal
