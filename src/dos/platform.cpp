// The platform services over a real PC: VGA ports, the video BIOS, video
// memory at A000h, DOS's keyboard functions. The millisecond wait lives
// in timer.cpp, the console in console.cpp, the ROM font in rom_font.cpp,
// Ctrl+C and Ctrl+Break's handler in break_keys.S.
#include "display/platform.h"

#include <cstring>

#include "dos/break_keys.h"
#include "dos/console.h"
#include "dos/events.h"
#include "dos/hardware.h"
#include "dos/timer.h"

void platform_start(int, char**) {
    event_program_start();
    timer_start();
    console_start();
    break_keys_take();
}

int platform_exit() {
    break_keys_give_back();
    timer_stop();
    event_program_end();
    return 0;
}

void port_out(uint16_t port, uint8_t value) { out_byte(port, value); }

uint8_t port_in(uint16_t port) { return in_byte(port); }

void bios_set_video_mode(uint8_t mode) {
    registers r;
    r.eax = mode;
    interrupt_10(&r);
    event_mode_set(mode);
}

void copy_to_frame_buffer(uint16_t offset, const uint8_t* source, uint16_t count) {
    memcpy(linear_pointer<uint8_t>(0xA0000 + offset), source, count);
}

void wait_for_next_retrace() {
    while (in_byte(0x3DA) & 8) {
    }
    while (!(in_byte(0x3DA) & 8)) {
    }
}

uint8_t dos_key_waiting() {
    event_key_test();
    registers r;
    r.eax = 0x0B00;
    interrupt_21(&r);
    // A Ctrl+C or Ctrl+Break that DOS took off the keyboard for int 23h
    // is still a key to the advert.
    if (break_key_pressed) return 0xFF;
    return static_cast<uint8_t>(r.eax);
}

uint8_t dos_read_key() {
    if (break_key_pressed) {
        break_key_pressed = 0;
        return 0x03;
    }
    registers r;
    r.eax = 0x0700;
    interrupt_21(&r);
    return static_cast<uint8_t>(r.eax);
}
