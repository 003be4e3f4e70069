#include "pc/dos_screen.h"

#include "board_names.h"
#include "pc/machine.h"

namespace pc {

namespace {

// DOS echoes the typed command through the BIOS teletype, before any
// program's console exists: characters in 07h, Enter as CR LF.
void echo(machine& pc, const char* text) {
    auto& memory = pc.text_memory();
    int row = pc.cursor_row();
    int column = pc.cursor_column();
    for (; *text; ++text) {
        if (*text == '\r') {
            column = 0;
        } else if (*text == '\n') {
            ++row;
        } else {
            const int cell = row * text_columns + column++;
            memory[2 * cell] = static_cast<uint8_t>(*text);
            memory[2 * cell + 1] = 0x07;
        }
    }
    pc.set_cursor(row, column);
}

}  // namespace

void show_dos_prompt(machine& pc) {
    echo(pc, "C:\\>");
    echo(pc, dos_program_name);
    echo(pc, "\r\n");
}

void return_to_dos(machine& pc) { pc.write_text("\r\nC:\\>"); }

}  // namespace pc
