/*
 * Plays terminal output onto a grid of cells one byte at a time, with the parsing state kept in
 * members, so a sequence or a UTF-8 character may be split between two calls of feed. take sorts
 * the bytes: text goes to put, which stamps the pen and the character into the current screen, and
 * a finished CSI sequence goes to control, which moves the cursor, switches modes or passes the
 * numbers to sgr to change the pen. Colours become RGB when the pen changes, so cells already
 * written keep theirs.
 */
#include "screen_model.h"

#include <algorithm>
#include <cstdlib>

#include "base/cp437.h"

namespace test_support {

namespace {

// The VGA text colours, PC order.
constexpr uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// ANSI colour n (red 1, green 2, blue 4) as a PC colour (blue 1, green 2, red 4).
int pc_order(int n) { return (n & 1) << 2 | (n & 2) | (n & 4) >> 2; }

// Three ranges: 16 PC colours in ANSI order, a 6x6x6 colour cube from 16, and greys from 232. For
// example 196 gives i = 180, so levels 5, 0 and 0, which is 0xFF0000; 244 gives 8 + 10 * 12 = 128,
// which is 0x808080.
uint32_t xterm_256(int n) {
    if (n < 16) return vga[pc_order(n & 7) | (n & 8)];
    if (n >= 232) {
        const uint32_t v = static_cast<uint32_t>(8 + 10 * (n - 232));
        return v << 16 | v << 8 | v;
    }
    constexpr uint32_t levels[6] = {0, 95, 135, 175, 215, 255};
    const int i = n - 16;
    return levels[i / 36] << 16 | levels[i / 6 % 6] << 8 | levels[i % 6];
}

}  // namespace

screen_model::screen_model(int columns, int rows, bool utf8)
    : columns_(columns), rows_(rows), utf8_(utf8), main_(static_cast<size_t>(columns * rows)),
      alternate_cells_(static_cast<size_t>(columns * rows)) {}

void screen_model::feed(const std::string& bytes) {
    for (const char c : bytes) take(static_cast<uint8_t>(c));
}

void screen_model::take(uint8_t b) {
    if (state_ == 1) {
        if (b == '[') {
            state_ = 2;
            parameters_.clear();
        } else {
            ++unknown;
            state_ = 0;
        }
        return;
    }
    if (state_ == 2) {
        // The first byte from 0x40 to 0x7E ends the sequence and says what it does; all before it
        // is kept as text, so "38;5;196" arrives at control together with 'm'.
        if (b >= 0x40 && b <= 0x7E) {
            state_ = 0;
            control(static_cast<char>(b), parameters_);
        } else {
            parameters_ += static_cast<char>(b);
        }
        return;
    }
    if (b == 0x1B) {
        state_ = 1;
        return;
    }
    if (!utf8_) {
        if (b == '\r') column_ = 0, wrap_pending_ = false;
        else if (b == '\n') row_ = std::min(row_ + 1, rows_ - 1);
        else if (b >= 0x20) put(base::cp437_to_unicode(b));
        return;
    }
    // Each continuation byte adds six bits, and the character is put only when the last one is in.
    // The upper half block, E2 96 80, goes 0x02, 0x96, 0x2580. Any other byte drops the unfinished
    // character and is read afresh below.
    if (utf8_left_ > 0 && (b & 0xC0) == 0x80) {
        utf8_code_ = utf8_code_ << 6 | (b & 0x3F);
        if (--utf8_left_ == 0) put(utf8_code_);
        return;
    }
    utf8_left_ = 0;
    if ((b & 0xE0) == 0xC0) utf8_code_ = b & 0x1F, utf8_left_ = 1;
    else if ((b & 0xF0) == 0xE0) utf8_code_ = b & 0x0F, utf8_left_ = 2;
    else if ((b & 0xF8) == 0xF0) utf8_code_ = b & 0x07, utf8_left_ = 3;
    else if (b == '\r') column_ = 0, wrap_pending_ = false;
    else if (b == '\n') row_ = std::min(row_ + 1, rows_ - 1);
    else if (b >= 0x20 && b < 0x7F) put(b);
    else ++unknown;
}

void screen_model::put(char32_t c) {
    // A character in the last column leaves the cursor there with the wrap pending, and only the
    // next character moves it down. So a full row followed directly by another leaves no empty row
    // between them. The model does not scroll: past the bottom, writing goes on in the last row.
    if (wrap_pending_ && autowrap_) {
        column_ = 0;
        row_ = std::min(row_ + 1, rows_ - 1);
    }
    wrap_pending_ = false;
    model_cell cell = pen_;
    cell.glyph = c;
    screen()[static_cast<size_t>(row_ * columns_ + column_)] = cell;
    if (column_ + 1 < columns_) ++column_;
    else wrap_pending_ = true;
}

void screen_model::control(char final, const std::string& parameters) {
    std::vector<int> values;
    const bool private_mode = !parameters.empty() && parameters[0] == '?';
    std::string rest = private_mode ? parameters.substr(1) : parameters;
    size_t start = 0;
    // The <= makes an empty string, or an empty last field, yield a 0. So values has at least one
    // entry, which values[0] below relies on, and a bare CSI m resets the pen as 0 does.
    while (start <= rest.size()) {
        size_t end = rest.find(';', start);
        if (end == std::string::npos) end = rest.size();
        values.push_back(end > start ? std::atoi(rest.substr(start, end - start).c_str()) : 0);
        start = end + 1;
    }
    const auto value = [&](size_t i, int otherwise) {
        return i < values.size() && values[i] ? values[i] : otherwise;
    };
    // A terminal's pending wrap waits through a change of colours (SGR)
    // and ends at a move of the cursor.
    if (final != 'm') wrap_pending_ = false;
    if (private_mode && (final == 'h' || final == 'l')) {
        const bool on = final == 'h';
        switch (values[0]) {
        case 25: cursor_visible_ = on; return;
        case 7: autowrap_ = on; return;
        case 1049:
            // Blanked only on the way in from the main screen; asking for it again while it is
            // shown keeps its cells.
            if (on && !alternate_) std::fill(alternate_cells_.begin(), alternate_cells_.end(), model_cell{});
            alternate_ = on;
            return;
        case 2026:
            // Runs inside feed, before the bytes after the sequence are taken, so the callback
            // sees the screen exactly as this update leaves it.
            if (!on && on_update) on_update();
            return;
        default: ++unknown; return;
        }
    }
    switch (final) {
    case 'H':
        // Positions count from 1 in the sequence and from 0 here: "5;32" is row 4, column 31.
        row_ = std::clamp(value(0, 1) - 1, 0, rows_ - 1);
        column_ = std::clamp(value(1, 1) - 1, 0, columns_ - 1);
        return;
    case 'C': column_ = std::min(column_ + value(0, 1), columns_ - 1); return;
    case 'J':
        // The erased cells take the pen's background, so the colour set before the erase matters;
        // the cursor stays where it is.
        if (value(0, 0) == 2) {
            model_cell blank;
            blank.background = pen_.background;
            blank.background_16 = pen_.background_16;
            std::fill(screen().begin(), screen().end(), blank);
        } else {
            ++unknown;
        }
        return;
    case 'm': sgr(values); return;
    case 'c':
    case 't': return;   // questions to the terminal: nothing on the screen
    default: ++unknown; return;
    }
}

void screen_model::sgr(const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (v == 0) {
            pen_ = model_cell{};
            bold_ = false;
        } else if (v == 1) {
            bold_ = true;
            // Bold brightens the PC foreground whichever comes first: both "1;31" and "31;1" end
            // at 4 | 8 = 12. A colour set through 38 has -1 here and is left alone.
            if (pen_.foreground_16 >= 0 && pen_.foreground_16 < 8) {
                pen_.foreground_16 |= 8;
                pen_.foreground = vga[pen_.foreground_16];
            }
        } else if (v == 22) {
            bold_ = false;
        } else if (v == 5 || v == 25) {
            pen_.blink = v == 5;
        } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) {
            pen_.foreground_16 = pc_order(v % 10) | (v >= 90 || bold_ ? 8 : 0);
            pen_.foreground = vga[pen_.foreground_16];
        } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) {
            pen_.background_16 = pc_order(v % 10) | (v >= 100 ? 8 : 0);
            pen_.background = vga[pen_.background_16];
        } else if ((v == 38 || v == 48) && i + 1 < values.size()) {
            uint32_t colour = 0;
            // i moves past the colour's own numbers, or the 5 in "38;5;196" would be read again as
            // blink.
            if (values[i + 1] == 5 && i + 2 < values.size()) {
                colour = xterm_256(values[i + 2]);
                i += 2;
            } else if (values[i + 1] == 2 && i + 4 < values.size()) {
                colour = static_cast<uint32_t>(values[i + 2] << 16 | values[i + 3] << 8 | values[i + 4]);
                i += 4;
            } else {
                ++unknown;
                return;
            }
            if (v == 38) pen_.foreground = colour, pen_.foreground_16 = -1;
            else pen_.background = colour, pen_.background_16 = -1;
        } else {
            ++unknown;
        }
    }
}

// Any glyph but a block counts as background in both halves.
uint32_t screen_model::upper(int column, int row) const {
    const model_cell& c = at(column, row);
    if (c.glyph == U'▀' || c.glyph == U'█') return c.foreground;
    return c.background;
}

uint32_t screen_model::lower(int column, int row) const {
    const model_cell& c = at(column, row);
    if (c.glyph == U'▄' || c.glyph == U'█') return c.foreground;
    return c.background;
}

}  // namespace test_support
