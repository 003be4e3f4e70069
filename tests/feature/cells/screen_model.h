// A terminal's screen as the bytes written to it make it: a small
// decoder of the ANSI sequences the terminal host sends, written apart
// from the host's encoder, for the tests to look at what a terminal
// would show.
//
// It knows cursor moves (CUP, CUF), erasing the screen (ED 2), SGR (0,
// 1, 5, 22, 25, 30-37, 38;5;n, 38;2;r;g;b, 40-47, 48;..., 90-97,
// 100-107), the cursor's visibility (?25), autowrap (?7), the alternate
// screen (?1049) and the ends of synchronized updates (?2026l), at each
// of which `on_update` is called; characters in UTF-8 or code page 437.
// Questions (CSI c, CSI t) show nothing.
// Any other sequence is counted in `unknown`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct model_cell {
    char32_t glyph = U' ';
    uint32_t foreground = 0xAAAAAA;   // as 0xRRGGBB
    uint32_t background = 0x000000;
    int foreground_16 = 7;   // the PC text colour of 16-colour SGRs, -1 otherwise
    int background_16 = 0;
    bool blink = false;
};

class screen_model {
public:
    screen_model(int columns, int rows, bool utf8);

    void feed(const std::string& bytes);

    const model_cell& at(int column, int row) const { return screen()[static_cast<size_t>(row * columns_ + column)]; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool alternate() const { return alternate_; }
    bool cursor_visible() const { return cursor_visible_; }
    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }
    int unknown = 0;
    std::function<void()> on_update;

    // The two pixels of a half-block cell, upper and lower (▀ ▄ █ and space).
    uint32_t upper(int column, int row) const;
    uint32_t lower(int column, int row) const;

private:
    std::vector<model_cell>& screen() { return alternate_ ? alternate_cells_ : main_; }
    const std::vector<model_cell>& screen() const { return alternate_ ? alternate_cells_ : main_; }
    void put(char32_t c);
    void control(char final, const std::string& parameters);
    void sgr(const std::vector<int>& values);
    void take(uint8_t b);

    int columns_, rows_;
    bool utf8_;
    std::vector<model_cell> main_, alternate_cells_;
    bool alternate_ = false;
    bool cursor_visible_ = true;
    bool autowrap_ = true;
    bool wrap_pending_ = false;
    int row_ = 0, column_ = 0;
    model_cell pen_;
    bool bold_ = false;
    int state_ = 0;   // 0 text, 1 after ESC, 2 in CSI
    std::string parameters_;
    uint32_t utf8_code_ = 0;
    int utf8_left_ = 0;
};

}  // namespace test_support
