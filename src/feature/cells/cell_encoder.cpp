#include "feature/cells/cell_encoder.h"

#include "base/cp437.h"

namespace cells {

namespace {

// PC colour order (blue 1, green 2, red 4) to ANSI order (red 1, green 2, blue 4).
uint32_t ansi(uint32_t pc_colour) { return (pc_colour & 1) << 2 | (pc_colour & 2) | (pc_colour & 4) >> 2; }

void number(uint32_t n, std::string& out) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    while (count) out += digits[--count];
}

void parameter(uint32_t n, std::string& out) {
    if (out.back() != '[') out += ';';
    number(n, out);
}

void colour(uint32_t c, bool background, colour_depth depth, std::string& out) {
    switch (depth) {
    case colour_depth::direct:
        parameter(background ? 48 : 38, out);
        parameter(2, out);
        parameter(c >> 16 & 0xFF, out);
        parameter(c >> 8 & 0xFF, out);
        parameter(c & 0xFF, out);
        return;
    case colour_depth::xterm_256:
        parameter(background ? 48 : 38, out);
        parameter(5, out);
        parameter(c, out);
        return;
    case colour_depth::pc_16:
        parameter((background ? 40 : 30) + (c & 8 ? 60 : 0) + ansi(c & 7), out);
        return;
    case colour_depth::pc_16_8:
        parameter((background ? 40 : 30) + ansi(c & 7), out);
        return;
    }
}

}  // namespace

void cell_encoder::move_to(int row, int column, std::string& out) {
    if (cursor_known_ && row == row_ && column == column_) return;
    if (cursor_known_ && row == row_ && column > column_) {
        out += "\x1b[";
        if (column - column_ > 1) number(static_cast<uint32_t>(column - column_), out);
        out += 'C';
    } else {
        out += "\x1b[";
        if (row > 0 || column > 0) {
            number(static_cast<uint32_t>(row + 1), out);
            if (column > 0) {
                out += ';';
                number(static_cast<uint32_t>(column + 1), out);
            }
        }
        out += 'H';
    }
    row_ = row;
    column_ = column;
    cursor_known_ = true;
}

void cell_encoder::set_colours(const cell& c, std::string& out) {
    // A space shows its background only: its foreground is left as it is.
    const bool space = c.glyph == ' ' && !c.blink;
    const bool same_foreground = colours_known_ && (space || c.foreground == colours_.foreground);
    const bool same_background = colours_known_ && c.background == colours_.background;
    const bool same_blink = colours_known_ && c.blink == colours_.blink;
    if (same_foreground && same_background && same_blink) return;
    const colour_depth depth = encoding_.depth;
    const size_t start = out.size();
    out += "\x1b[";
    if (depth == colour_depth::pc_16_8) {
        // Bold and blink are undone by SGR 0 alone, which resets everything.
        const uint32_t foreground = space && colours_known_ ? colours_.foreground : c.foreground;
        const bool reset = !colours_known_ || (colours_.foreground & 8 && !(foreground & 8)) ||
                           (colours_.blink && !c.blink);
        if (reset) {
            out += '0';
            if (foreground & 8) parameter(1, out);
            if (c.blink) parameter(5, out);
            colour(foreground, false, depth, out);
            colour(c.background, true, depth, out);
        } else {
            if (foreground & 8 && !(colours_.foreground & 8)) parameter(1, out);
            if (c.blink && !colours_.blink) parameter(5, out);
            if ((foreground & 7) != (colours_.foreground & 7)) colour(foreground, false, depth, out);
            if (c.background != colours_.background) colour(c.background, true, depth, out);
        }
        if (out.size() == start + 2) out.resize(start);   // nothing that shows changed
        else out += 'm';
        colours_ = {c.glyph, c.blink, foreground, c.background};
        colours_known_ = true;
        return;
    }
    if (!colours_known_) out += '0';
    if (!same_blink && (colours_known_ || c.blink)) parameter(c.blink ? 5 : 25, out);
    if (!same_foreground) colour(c.foreground, false, depth, out);
    if (!same_background) colour(c.background, true, depth, out);
    out += 'm';
    if (!same_foreground) colours_.foreground = c.foreground;
    colours_.background = c.background;
    colours_.blink = c.blink;
    colours_known_ = true;
}

void cell_encoder::put_glyph(uint8_t glyph, std::string& out) {
    if (encoding_.utf8) {
        const char32_t u = glyph ? base::cp437_to_unicode(glyph) : U' ';
        char bytes[4];
        out.append(bytes, base::encode_utf8(u, bytes));
        return;
    }
    // A classic terminal takes the control codes as controls, not glyphs.
    if (glyph < 0x20 || glyph == 0x7F) glyph = glyph == 0 ? ' ' : '?';
    out += static_cast<char>(glyph);
}

void cell_encoder::show_cursor(bool cursor, int row, int column, std::string& out) {
    if (encoding_.wraps) return;
    if (cursor && row >= 0 && row < shown_.rows && column >= 0 && column < shown_.columns)
        move_to(row, column, out);
    else
        cursor = false;
    if (cursor_state_known_ && cursor == cursor_visible_) return;
    out += cursor ? "\x1b[?25h" : "\x1b[?25l";
    cursor_visible_ = cursor;
    cursor_state_known_ = true;
}

int cell_encoder::update(const grid& target, bool cursor, int cursor_row, int cursor_column, std::string& out) {
    const size_t start = out.size();
    if (encoding_.synchronized) out += "\x1b[?2026h";
    const bool whole = !known_ || shown_.columns != target.columns || shown_.rows != target.rows;
    if (whole) {
        // Hidden while drawing: a cursor dragged across the screen flickers.
        if (!encoding_.wraps && (cursor_visible_ || !cursor_state_known_)) out += "\x1b[?25l";
        cursor_visible_ = false;
        cursor_state_known_ = true;
        out += "\x1b[0m\x1b[H\x1b[2J";
        colours_known_ = false;
        cursor_known_ = true;
        row_ = column_ = 0;
        shown_ = target;
        known_ = true;
    }
    int written = 0;
    for (int row = 0; row < target.rows; ++row)
        for (int column = 0; column < target.columns; ++column) {
            const cell& c = target.at(column, row);
            cell& s = shown_.at(column, row);
            if (!whole && c == s) continue;
            move_to(row, column, out);
            set_colours(c, out);
            put_glyph(c.glyph, out);
            s = c;
            ++written;
            // At the last column the cursor stays where it is (autowrap is
            // off), or goes on to the next row's first (it is on).
            if (column + 1 < target.columns) {
                ++column_;
            } else if (encoding_.wraps) {
                ++row_;
                column_ = 0;
            }
        }
    show_cursor(cursor, cursor_row, cursor_column, out);
    if (encoding_.synchronized) {
        if (out.size() == start + 8)
            out.resize(start);   // nothing changed
        else
            out += "\x1b[?2026l";
    }
    return written;
}

}  // namespace cells
