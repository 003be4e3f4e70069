/*
 * Turns byte writes and reads on the DAC's four ports into changes and lookups of the colour
 * table. Data bytes gather in a latch, and through the ports an entry changes only on the write
 * that brings the shared component counter to three. Reading the data port moves that counter too,
 * so a read has side effects.
 */
#include "pc/vga_dac.h"

namespace pc {

void vga_dac::set_entry(uint8_t index, dac_entry colour) {
    entries_[index] = {static_cast<uint8_t>(colour.red & 0x3F), static_cast<uint8_t>(colour.green & 0x3F),
                       static_cast<uint8_t>(colour.blue & 0x3F)};
}

// The latch starts from the entry's own colour, so components a program
// never writes keep their value when the entry changes.
void vga_dac::set_write_index(uint8_t index) {
    write_index_ = index;
    const dac_entry& e = entries_[index];
    latch_ = {e.red, e.green, e.blue};
}

void vga_dac::write_port(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x3C6:
        pel_mask_ = value;
        break;
    case 0x3C7:
        read_index_ = value;
        set_write_index(static_cast<uint8_t>(value + 1));
        component_ = 0;
        reading_ = true;
        break;
    case 0x3C8:
        set_write_index(value);
        component_ = 0;
        reading_ = false;
        break;
    case 0x3C9:
        // The counter need not start at red: after one data read it stands at 1, so two writes
        // fill green and blue and store them with the latched red.
        latch_[component_] = value & 0x3F;
        if (++component_ == 3) {
            component_ = 0;
            entries_[write_index_] = {latch_[0], latch_[1], latch_[2]};
            set_write_index(static_cast<uint8_t>(write_index_ + 1));
        }
        break;
    default:
        break;
    }
}

uint8_t vga_dac::read_port(uint16_t port) {
    switch (port) {
    case 0x3C6:
        return pel_mask_;
    case 0x3C7:
        return reading_ ? 3 : 0;
    case 0x3C8:
        return write_index_;
    case 0x3C9: {
        const dac_entry& e = entries_[read_index_];
        const uint8_t value = component_ == 0 ? e.red : component_ == 1 ? e.green : e.blue;
        if (++component_ == 3) {
            component_ = 0;
            ++read_index_;
        }
        return value;
    }
    default:
        return 0xFF;
    }
}

}  // namespace pc
