/*
 * Writes bytes into the machine's text memory at its cursor; the string form passes each character
 * to the single-character one, and line feeds and wraps share line_feed, which scrolls only from
 * the last row.
 */
#include "pc/bios_teletype.h"

#include "pc/machine.h"

namespace pc {

namespace {

void scroll_up(machine& pc) {
    auto& memory = pc.text_memory();
    const uint8_t fill = memory[2 * (pc.cursor_row() * text_columns + pc.cursor_column()) + 1];
    constexpr size_t row_bytes = 2 * text_columns;
    // Ascending order matters: each byte is read from one row further on before that row is itself
    // overwritten.
    for (size_t i = 0; i + row_bytes < memory.size(); ++i) memory[i] = memory[i + row_bytes];
    for (size_t i = memory.size() - row_bytes; i < memory.size(); i += 2) {
        memory[i] = ' ';
        memory[i + 1] = fill;
    }
}

void line_feed(machine& pc) {
    if (pc.cursor_row() + 1 < text_rows) pc.set_cursor(pc.cursor_row() + 1, pc.cursor_column());
    else scroll_up(pc);
}

}  // namespace

void teletype(machine& pc, char c) {
    const int row = pc.cursor_row();
    const int column = pc.cursor_column();
    switch (c) {
    case 7:
        return;
    case 8:
        if (column > 0) pc.set_cursor(row, column - 1);
        return;
    case 10:
        line_feed(pc);
        return;
    case 13:
        pc.set_cursor(row, 0);
        return;
    default:
        break;
    }
    pc.text_memory()[2 * (row * text_columns + column)] = static_cast<uint8_t>(c);
    if (column + 1 < text_columns) {
        pc.set_cursor(row, column + 1);
        return;
    }
    // The column goes to 0 first, so a scroll takes its fill from the last row's first cell, not
    // from the character just written.
    pc.set_cursor(row, 0);
    line_feed(pc);
}

void teletype(machine& pc, const char* text) {
    for (; *text; ++text) teletype(pc, *text);
}

}  // namespace pc
