// The test build's observation points: the machine's state goes to files
// that a comparison with the emulated PC reads, and a key is typed at the
// first key-waiting test, so that the advert ends after one banner pass.
//
//   FRAME.BIN   64 000 bytes  frame buffer at the first key-waiting test
//   DACKEY.BIN  768 bytes     DAC then (red, green, blue per entry)
//   DAC03.BIN   768 bytes     DAC right after mode 03h is set
//   TEXT.BIN    4 000 bytes   text memory at the end
//   CURSOR.BIN  2 bytes       cursor row and column at the end
//   DACEND.BIN  768 bytes     DAC at the end
//   KEYEND.BIN  1 byte        DOS's key-waiting answer at the end
//   FONT.BIN    1 024 bytes   the ROM font at F000h:FA6Eh
//
// The key is F1, an extended key: DOS gives 0 and then its scan code, so
// the advert's reading of a second waiting code is exercised too, and
// nothing may be left waiting at the end.
#include <cstring>

#include "dos/events.h"
#include "dos/hardware.h"

namespace {

// DOS takes buffers as DS:DX, so everything passes through one that sits
// in the first 64 KB.
uint8_t bounce[2048];
bool key_test_seen;

void write_file(const char* name, const uint8_t* data, uint32_t count) {
    registers r;
    r.eax = 0x3C00;
    r.edx = near_offset(name);
    interrupt_21(&r);
    if (r.carry) return;
    const uint32_t handle = r.eax & 0xFFFF;
    while (count > 0) {
        const uint32_t part = count < sizeof bounce ? count : sizeof bounce;
        memcpy(bounce, data, part);
        r = registers{};
        r.eax = 0x4000;
        r.ebx = handle;
        r.ecx = part;
        r.edx = near_offset(bounce);
        interrupt_21(&r);
        data += part;
        count -= part;
    }
    r = registers{};
    r.eax = 0x3E00;
    r.ebx = handle;
    interrupt_21(&r);
}

void write_dac(const char* name) {
    uint8_t dac[768];
    out_byte(0x3C7, 0);
    for (uint8_t& component : dac) component = in_byte(0x3C9);
    write_file(name, dac, sizeof dac);
}

void type_key(uint16_t code) {
    registers r;
    r.eax = 0x0500;
    r.ecx = code;
    interrupt_16(&r);
}

}  // namespace

void event_key_test() {
    if (key_test_seen) return;
    key_test_seen = true;
    write_file("FRAME.BIN", linear_pointer<const uint8_t>(0xA0000), 64000);
    write_dac("DACKEY.BIN");
    type_key(0x3B00);
}

void event_mode_set(uint8_t mode) {
    if (mode == 0x03) write_dac("DAC03.BIN");
}

void event_program_end() {
    write_file("TEXT.BIN", linear_pointer<const uint8_t>(0xB8000), 4000);
    registers r;
    r.eax = 0x0300;
    interrupt_10(&r);
    const uint8_t cursor[2] = {static_cast<uint8_t>(r.edx >> 8), static_cast<uint8_t>(r.edx)};
    write_file("CURSOR.BIN", cursor, 2);
    write_dac("DACEND.BIN");
    r = registers{};
    r.eax = 0x0B00;
    interrupt_21(&r);
    const uint8_t waiting = static_cast<uint8_t>(r.eax);
    write_file("KEYEND.BIN", &waiting, 1);
    write_file("FONT.BIN", linear_pointer<const uint8_t>(0xFFA6E), 1024);
}
