#include "pc/dos_screen.h"

#include "board_names.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr char prompt[] = "C:\\>";

void scroll_up(machine& pc) {
    auto& memory = pc.text_memory();
    const uint8_t fill = memory[2 * (pc.cursor_row() * text_columns + pc.cursor_column()) + 1];
    constexpr size_t row_bytes = 2 * text_columns;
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

bool blank(const char* line) {
    for (; *line; ++line)
        if (*line != ' ' && *line != '\t') return false;
    return true;
}

// The command interpreter after a line was entered: a new line, what it
// made of the command, and the prompt for the next.
void run_command(machine& pc, const char* line) {
    pc.set_last_command(line);
    teletype(pc, "\r\n");
    if (!blank(line)) teletype(pc, "Bad command or file name\r\n\r\n");
    teletype(pc, prompt);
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
    pc.set_cursor(row, 0);
    line_feed(pc);
}

void teletype(machine& pc, const char* text) {
    for (; *text; ++text) teletype(pc, *text);
}

// DOS echoes the typed command before any program's console exists.
void show_dos_prompt(machine& pc) {
    teletype(pc, prompt);
    teletype(pc, dos_program_name);
    teletype(pc, "\r\n");
    pc.set_last_command(dos_program_name);
}

void command_prompt::show(machine& pc) {
    teletype(pc, "\r\n");
    teletype(pc, prompt);
    editor_.start(pc, pc.last_command());
}

void command_prompt::read_waiting_keys(machine& pc) {
    while (pc.keys().key_waiting()) {
        switch (editor_.take(pc, pc.keys().read_key())) {
        case line_editor::outcome::editing:
            continue;
        case line_editor::outcome::entered:
            run_command(pc, editor_.line());
            break;
        case line_editor::outcome::cancelled:
            teletype(pc, "\r\n");
            teletype(pc, prompt);
            break;
        }
        editor_.start(pc, pc.last_command());
    }
}

void return_to_dos(machine& pc) {
    command_prompt at_prompt;
    at_prompt.show(pc);
    at_prompt.read_waiting_keys(pc);
}

}  // namespace pc
