#include "feature/cells/cell_encoder.h"

#include <algorithm>
#include <limits>

#include "base/cp437.h"

namespace cells {

namespace {

// PC colour order (blue 1, green 2, red 4) to ANSI order (red 1, green 2, blue 4).
uint32_t ansi(uint32_t pc_colour) { return (pc_colour & 1) << 2 | (pc_colour & 2) | (pc_colour & 4) >> 2; }


void parameter(uint32_t n, std::string& out) {
    if (out.back() != '[') out += ';';
    append_number(n, out);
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

// The two halves of a block cell (a space, the upper, lower or full
// block, or any character in its background's colour), upper first;
// false for any other cell.
bool halves(const cell& c, uint32_t& upper, uint32_t& lower) {
    if (c.blink) return false;
    if (c.foreground == c.background) {   // a character in its background's colour shows none
        upper = lower = c.background;
        return true;
    }
    switch (c.glyph) {
    case 0:
    case ' ': upper = lower = c.background; return true;
    case upper_half_block: upper = c.foreground, lower = c.background; return true;
    case lower_half_block: upper = c.background, lower = c.foreground; return true;
    case full_block: upper = lower = c.foreground; return true;
    default: return false;
    }
}

// Two cells the terminal shows alike: a space's foreground does not
// show, and a block cell is its two halves however it is drawn.
bool looks_same(const cell& a, const cell& b) {
    if (a == b) return true;
    uint32_t au, al, bu, bl;
    return halves(a, au, al) && halves(b, bu, bl) && au == bu && al == bl;
}

}  // namespace

void cell_encoder::move_to(int row, int column, std::string& out) {
    if (cursor_known_ && row == row_ && column == column_) return;
    if (cursor_known_ && row == row_ && column > column_) {
        out += "\x1b[";
        if (column - column_ > 1) append_number(static_cast<uint32_t>(column - column_), out);
        out += 'C';
    } else {
        out += "\x1b[";
        if (row > 0 || column > 0) {
            append_number(static_cast<uint32_t>(row + 1), out);
            if (column > 0) {
                out += ';';
                append_number(static_cast<uint32_t>(column + 1), out);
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

void cell_encoder::restore(const pen& p) {
    colours_known_ = p.colours_known;
    colours_ = p.colours;
    cursor_known_ = p.cursor_known;
    row_ = p.row;
    column_ = p.column;
}

// A cell of the cleared screen: a space on black, in the foreground of
// the text mode's usual grey.
cell cell_encoder::blank() const {
    return {' ', false, quantize(0xAAAAAA, encoding_.depth), quantize(0, encoding_.depth, true)};
}

void cell_encoder::clear(std::string& out) {
    // The erase fills with the background in force (and with the
    // terminal's own where it does not), so it is set to black first.
    colours_known_ = false;
    const cell b = blank();
    set_colours(b, out);
    out += "\x1b[H\x1b[2J";
    cursor_known_ = true;
    row_ = column_ = 0;
    shown_.cells.assign(shown_.cells.size(), {' ', false, colours_.foreground, b.background});
}

// A screen to become mostly blank (a change of mode, the notice after
// the picture) costs less cleared than written over.
bool cell_encoder::clear_is_shorter(const grid& target) const {
    const cell b = blank();
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < target.cells.size(); ++i) {
        differing += !looks_same(target.cells[i], shown_.cells[i]);
        lit += !looks_same(target.cells[i], b);
    }
    return differing > 2 * lit + 16;
}

// Of the ways to draw a cell that look alike, the one whose colours cost
// the fewest bytes from the colours in force (and the one-byte space
// where that ties): a block cell of two colours is the upper block in one
// pair or the lower block in the other, a cell of one colour a space in
// the background or the full block in any.
cell cell_encoder::cheapest_look(const cell& c, std::string& scratch) {
    uint32_t upper, lower;
    if (!halves(c, upper, lower)) return c;
    const bool eight = encoding_.depth == colour_depth::pc_16_8;
    const auto background_able = [&](uint32_t colour) { return !eight || colour < 8; };
    cell ways[2];
    int count = 0;
    if (upper == lower) {
        if (background_able(upper)) ways[count++] = {' ', false, colours_known_ ? colours_.foreground : upper, upper};
        ways[count++] = {full_block, false, upper, colours_known_ && background_able(colours_.background)
                                                       ? colours_.background : (eight ? 0 : upper)};
    } else {
        if (background_able(lower)) ways[count++] = {upper_half_block, false, upper, lower};
        if (background_able(upper)) ways[count++] = {lower_half_block, false, lower, upper};
    }
    if (count == 0) return c;
    const size_t mark = scratch.size();
    const pen p = save();
    cell best = ways[0];
    size_t best_cost = std::numeric_limits<size_t>::max();
    for (int i = 0; i < count; ++i) {
        set_colours(ways[i], scratch);
        const size_t cost = scratch.size() - mark + (encoding_.utf8 && ways[i].glyph != ' ' ? 2 : 0);
        scratch.resize(mark);
        restore(p);
        if (cost < best_cost) best = ways[i], best_cost = cost;
    }
    return best;
}

// The least a cell's target stands before the cell is settled, in updates.
constexpr uint64_t settling_updates = 3;

void cell_encoder::note_changes(const grid& target) {
    const bool same_size = last_target_.columns == target.columns && last_target_.rows == target.rows;
    changed_.resize(target.cells.size(), 0);
    before_change_.resize(target.cells.size(), 0);
    ++updates_;
    for (size_t i = 0; i < target.cells.size(); ++i)
        if (!same_size || !(target.cells[i] == last_target_.cells[i])) {
            before_change_[i] = same_size ? changed_[i] : 0;
            changed_[i] = updates_;
        }
    last_target_ = target;
    // A row with a cell still changing goes whole when any of it is to be
    // drawn, so that no update leaves it half one step, half another.
    const auto columns = static_cast<size_t>(target.columns);
    std::vector<bool> unsettled(static_cast<size_t>(target.rows), false), differing(unsettled);
    for (size_t i = 0; i < target.cells.size(); ++i) {
        if (!settled(i)) unsettled[i / columns] = true;
        if (!looks_same(target.cells[i], shown_.cells[i])) differing[i / columns] = true;
    }
    changing_rows_.resize(unsettled.size());
    last_sent_.resize(unsettled.size(), 0);
    for (size_t row = 0; row < unsettled.size(); ++row) changing_rows_[row] = unsettled[row] && differing[row];
}

// A cell is settled once it has stood for a few updates, and for as long
// as it stood before its last change: the eyes' cells, which change again
// and again, are not taken for the picture's still ones between changes.
bool cell_encoder::settled(size_t at) const {
    const uint64_t stood = updates_ - changed_[at];
    return stood >= settling_updates && stood >= changed_[at] - before_change_[at];
}

bool cell_encoder::send_cell(const grid& target, size_t at, std::string& out) {
    const cell& c = target.cells[at];
    cell& s = shown_.cells[at];
    if (looks_same(c, s)) {
        s = c;
        return false;
    }
    const int row = static_cast<int>(at / static_cast<size_t>(target.columns));
    const int column = static_cast<int>(at % static_cast<size_t>(target.columns));
    move_to(row, column, out);
    const cell drawn = cheapest_look(c, out);
    set_colours(drawn, out);
    put_glyph(drawn.glyph, out);
    s = drawn;
    // At the last column the cursor stays where it is (autowrap is off).
    if (column + 1 < target.columns) ++column_;
    return true;
}

bool cell_encoder::send_settled(const grid& target, size_t start, size_t limit, int& written, std::string& out) {
    const size_t count = target.cells.size();
    const auto columns = static_cast<size_t>(target.columns);
    size_t& resume = resume_cell_;
    if (resume >= count) resume = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = (resume + i) % count;
        // The row the caller is to see move goes whole, with the changing rows.
        const size_t row = at / columns;
        if (!settled(at) || (changing_rows_[row] && static_cast<int>(row) == preferred_row_)) continue;
        const size_t before = out.size();
        const pen p = save();
        const cell was = shown_.cells[at];
        if (!send_cell(target, at, out)) continue;
        if (out.size() - start > limit) {
            out.resize(before);
            restore(p);
            shown_.cells[at] = was;
            resume = at;
            return false;
        }
        ++written;
    }
    return true;
}

bool cell_encoder::send_changing(const grid& target, size_t start, size_t limit, int& written, std::string& out) {
    const auto columns = static_cast<size_t>(target.columns);
    const int rows = target.rows;
    const auto send_row = [&](int row, std::string& to) {
        int n = 0;
        for (size_t at = static_cast<size_t>(row) * columns; at < static_cast<size_t>(row + 1) * columns; ++at)
            if (send_cell(target, at, to)) ++n;
        return n;
    };
    // Their rows whole, the row preferred first (the banner's) unless the
    // last update sent it, then the one sent longest ago: a row half sent
    // would show two steps of the banner's letters at once. One row goes
    // whatever it costs, so that every row gets its turn.
    order_.clear();
    for (int row = 0; row < rows; ++row)
        if (changing_rows_[static_cast<size_t>(row)]) order_.push_back(row);
    const auto rank = [&](int row) {
        const uint64_t sent = last_sent_[static_cast<size_t>(row)];
        return row == preferred_row_ && sent + 1 < updates_ ? 0 : sent + 1;
    };
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return rank(a) < rank(b); });
    bool any = false;
    for (const int row : order_) {
        const size_t before = out.size();
        const pen p = save();
        const auto first = shown_.cells.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * columns);
        const std::vector<cell> was(first, first + static_cast<std::ptrdiff_t>(columns));
        const int n = send_row(row, out);
        if (any && out.size() - start > limit) {
            out.resize(before);
            restore(p);
            std::copy(was.begin(), was.end(), first);
            return false;
        }
        any = true;
        written += n;
        last_sent_[static_cast<size_t>(row)] = updates_;
    }
    return true;
}

// A file's screen (wraps): every cell in order, row after row, so that
// autowrap carries the cursor on and a screen taller than the viewer's
// scrolls as text does.
int cell_encoder::update_in_order(const grid& target, std::string& out) {
    const bool whole = !known_ || shown_.columns != target.columns || shown_.rows != target.rows;
    if (whole) {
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
            // At the last column autowrap takes the cursor to the next row's first.
            if (column + 1 < target.columns) {
                ++column_;
            } else {
                ++row_;
                column_ = 0;
            }
        }
    return written;
}

int cell_encoder::update(const grid& target, bool cursor, int cursor_row, int cursor_column, std::string& out,
                         size_t budget) {
    if (encoding_.wraps) {
        const size_t start = out.size();
        if (encoding_.synchronized) out += "\x1b[?2026h";
        const int written = update_in_order(target, out);
        if (encoding_.synchronized) {
            if (out.size() == start + 8) out.resize(start);
            else out += "\x1b[?2026l";
        }
        return written;
    }
    const size_t start = out.size();
    if (encoding_.synchronized) out += "\x1b[?2026h";
    const bool resized = !known_ || shown_.columns != target.columns || shown_.rows != target.rows;
    if (resized) {
        // Hidden while drawing: a cursor dragged across the screen flickers.
        if (!encoding_.wraps && (cursor_visible_ || !cursor_state_known_)) out += "\x1b[?25l";
        cursor_visible_ = false;
        cursor_state_known_ = true;
        shown_.resize(target.columns, target.rows);
        known_ = true;
        clear(out);
        resume_cell_ = 0;
        last_sent_.assign(last_sent_.size(), 0);
    } else if (clear_is_shorter(target)) {
        clear(out);
    }
    note_changes(target);
    // Room for the cursor and the update's end after the cells.
    constexpr size_t ending = 24;
    const size_t limit = budget > ending ? budget - ending : 0;
    int written = 0;
    const bool cut = !send_settled(target, start, limit, written, out) ||
                     !send_changing(target, start, limit, written, out);
    whole_ = !cut;
    show_cursor(cursor, cursor_row, cursor_column, out);
    if (encoding_.synchronized) {
        if (out.size() == start + 8)
            out.resize(start);   // nothing changed
        else
            out += "\x1b[?2026l";
    }
    return written;
}

void append_number(uint32_t n, std::string& out) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    while (count) out += digits[--count];
}

}  // namespace cells
