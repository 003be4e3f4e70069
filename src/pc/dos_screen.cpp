#include "pc/dos_screen.h"

#include "pc/machine.h"

namespace pc {

namespace {

void put_text(machine& pc, const char* text) {
    auto& memory = pc.text_memory();
    int row = pc.cursor_row();
    int column = pc.cursor_column();
    for (; *text; ++text) {
        const int cell = row * text_columns + column;
        memory[2 * cell] = static_cast<uint8_t>(*text);
        memory[2 * cell + 1] = 0x07;
        ++column;
    }
    pc.set_cursor(row, column);
}

}  // namespace

void show_dos_prompt(machine& pc) {
    put_text(pc, "C:\\>VORLAN");
    pc.set_cursor(1, 0);
}

void return_to_dos(machine& pc) {
    pc.write_text("\r\nC:\\>");
}

}  // namespace pc
