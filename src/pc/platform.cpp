// The platform services over the emulated PC: each call goes to the
// machine that the host made current.
#include "display/platform.h"

#include "pc/machine.h"
#include "pc/platform_binding.h"
#include "pc/rom_font.h"

namespace pc {

namespace {
// Null until a host binds a machine. Every service that goes through bound_machine() dereferences
// it, so binding must come first, and the machine must outlive those calls because only its
// address is kept.
machine* current = nullptr;
}

// Binding again redirects all later calls to the new machine.
void bind_platform(machine* pc) { current = pc; }
machine* bound_machine() { return current; }

}  // namespace pc

void port_out(uint16_t port, uint8_t value) { pc::bound_machine()->port_out(port, value); }
uint8_t port_in(uint16_t port) { return pc::bound_machine()->port_in(port); }
void bios_set_video_mode(uint8_t mode) { pc::bound_machine()->set_video_mode(mode); }
void copy_to_frame_buffer(uint16_t offset, const uint8_t* source, uint16_t count) {
    pc::bound_machine()->copy_to_frame_buffer(offset, source, count);
}
// The font is a table built at compile time, so this service needs no bound machine and costs no
// virtual time.
const uint8_t* rom_font_8x8() { return pc::rom_font_8x8_table().data(); }
void wait_milliseconds(uint16_t milliseconds) { pc::bound_machine()->wait_milliseconds(milliseconds); }
void wait_for_next_retrace() { pc::bound_machine()->wait_for_next_retrace(); }
uint8_t dos_key_waiting() { return pc::bound_machine()->key_waiting(); }
uint8_t dos_read_key() { return pc::bound_machine()->read_key(); }
void console_text_colour(uint8_t colour) { pc::bound_machine()->text_colour(colour); }
void console_write(const char* text) { pc::bound_machine()->write_text(text); }
