// Console output as the C runtimes of the time did it on a real PC:
// straight into text memory at B800h, the cursor moved through the BIOS.
// The emulated PC has its own console with the same rules; the two are
// written apart on purpose, since the DOSBox comparison checks one
// against the other and a shared mistake would pass it unseen.
#include "dos/console.h"

#include <cstring>

#include "display/platform.h"
#include "dos/hardware.h"

namespace {

uint8_t* text_memory;
int columns = 80;
int rows = 25;
uint8_t page;
uint8_t start_attribute = 0x07;
uint8_t attribute = 0x07;

void read_cursor(int& row, int& column) {
    registers r;
    r.eax = 0x0300;
    r.ebx = static_cast<uint32_t>(page) << 8;
    interrupt_10(&r);
    row = (r.edx >> 8) & 0xFF;
    column = r.edx & 0xFF;
}

void move_cursor(int row, int column) {
    registers r;
    r.eax = 0x0200;
    r.ebx = static_cast<uint32_t>(page) << 8;
    r.edx = static_cast<uint32_t>(row << 8 | column);
    interrupt_10(&r);
}

void scroll_up() {
    const uint32_t row_bytes = 2 * static_cast<uint32_t>(columns);
    memmove(text_memory, text_memory + row_bytes, row_bytes * (rows - 1));
    uint8_t* last = text_memory + row_bytes * (rows - 1);
    for (int c = 0; c < columns; ++c) {
        last[2 * c] = ' ';
        last[2 * c + 1] = attribute;
    }
}

void put(uint8_t byte, int& row, int& column) {
    switch (byte) {
    case 7:
        return;
    case 8:
        if (column > 0) --column;
        return;
    case 10:
        ++row;
        break;
    case 13:
        column = 0;
        return;
    default: {
        uint8_t* cell = text_memory + 2 * (row * columns + column);
        cell[0] = byte;
        cell[1] = attribute;
        if (++column == columns) {
            column = 0;
            ++row;
        }
        break;
    }
    }
    if (row == rows) {
        scroll_up();
        row = rows - 1;
    }
}

}  // namespace

void console_start() {
    const uint8_t* bios_data = linear_pointer<const uint8_t>(0x400);
    columns = bios_data[0x4A] | bios_data[0x4B] << 8;
    rows = bios_data[0x84] + 1;
    page = bios_data[0x62];
    const uint32_t page_offset = bios_data[0x4E] | bios_data[0x4F] << 8;
    const uint32_t segment_base = bios_data[0x49] == 7 ? 0xB0000 : 0xB8000;
    text_memory = linear_pointer<uint8_t>(segment_base + page_offset);
    int row, column;
    read_cursor(row, column);
    start_attribute = text_memory[2 * (row * columns + column) + 1];
    attribute = start_attribute & 0x7F;
}

uint8_t console_attribute() { return attribute; }

void console_text_colour(uint8_t colour) {
    attribute = static_cast<uint8_t>((start_attribute & 0x70) | (colour & 0x0F));
}

void console_write(const char* text) {
    int row, column;
    read_cursor(row, column);
    for (; *text; ++text) put(static_cast<uint8_t>(*text), row, column);
    move_cursor(row, column);
}
