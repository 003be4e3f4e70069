// The test build's observation points: the machine's state goes to files
// that a comparison with the emulated PC reads, and a key is typed at the
// first key-waiting test, so that the advert ends after one banner pass.
//
//   FRAME.BIN   64 000 bytes  frame buffer at the first key-waiting test
//   DACKEY.BIN  768 bytes     DAC then (red, green, blue per entry)
//   CONATTR.BIN 1 byte        the console's attribute then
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
//
// With a file KEYS.TXT in the current directory the keys are its own:
// two lines of key words in hexadecimal (character | scan code << 8),
// typed at the first key-waiting test and at the second, the advert's
// last. Keys left waiting then reach DOS's prompt; the program stays
// resident with a keyboard hook (shell_capture.S) and, once DOS has read
// them, saves the screen DOS shows:
//
//   SHELLTXT.BIN 4 000 bytes  text memory when DOS waits for a new key
//   SHELLCUR.BIN 2 bytes      cursor row and column then (written last)
//
// Run as VORLANT SETUP, the program only prepares DOSBox's screen for
// such a run: every attribute blinking yellow on blue (9Eh), the cursor
// home, and VORLANT and Enter typed, so that DOS runs the program from
// its prompt and keeps VORLANT as the line to edit.
#include <cstring>

#include "dos/console.h"
#include "dos/events.h"
#include "dos/hardware.h"

extern "C" char __image_end[];
extern "C" void keyboard_hook();
extern "C" uint16_t previous_keyboard[2];

namespace {

// DOS takes buffers as DS:DX, so everything passes through one that sits
// in the first 64 KB.
uint8_t bounce[2048];
int key_tests;

constexpr int most_keys = 15;   // the BIOS buffer's room
struct key_list {
    uint16_t codes[most_keys];
    int count;
};
bool own_keys;
key_list first_keys, last_keys;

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

// Reads a small file whole into the bounce buffer; its length, or -1.
int read_small_file(const char* name) {
    registers r;
    r.eax = 0x3D00;
    r.edx = near_offset(name);
    interrupt_21(&r);
    if (r.carry) return -1;
    const uint32_t handle = r.eax & 0xFFFF;
    r = registers{};
    r.eax = 0x3F00;
    r.ebx = handle;
    r.ecx = sizeof bounce - 1;
    r.edx = near_offset(bounce);
    interrupt_21(&r);
    const int length = r.carry ? 0 : static_cast<int>(r.eax & 0xFFFF);
    r = registers{};
    r.eax = 0x3E00;
    r.ebx = handle;
    interrupt_21(&r);
    bounce[length] = 0;
    return length;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One line of hexadecimal key words; returns where the next line starts.
const char* parse_keys(const char* text, key_list& keys) {
    keys.count = 0;
    while (*text && *text != '\n') {
        uint16_t code = 0;
        bool any = false;
        for (int d; (d = hex_digit(*text)) >= 0; ++text) code = static_cast<uint16_t>(code << 4 | d), any = true;
        if (any && keys.count < most_keys) keys.codes[keys.count++] = code;
        if (!any) ++text;
    }
    return *text ? text + 1 : text;
}

// Text memory, then the cursor's row and column from the BIOS.
void write_screen(const char* text_name, const char* cursor_name) {
    write_file(text_name, linear_pointer<const uint8_t>(0xB8000), 4000);
    registers r;
    r.eax = 0x0300;
    interrupt_10(&r);
    const uint8_t cursor[2] = {static_cast<uint8_t>(r.edx >> 8), static_cast<uint8_t>(r.edx)};
    write_file(cursor_name, cursor, 2);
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

void type_keys(const key_list& keys) {
    for (int i = 0; i < keys.count; ++i) type_key(keys.codes[i]);
}

bool command_tail_is(const char* word) {
    const uint8_t* tail = linear_pointer<const uint8_t>(static_cast<uint32_t>(psp_segment) * 16 + 0x80);
    int at = 1;
    while (at <= tail[0] && tail[at] == ' ') ++at;
    for (; *word; ++word, ++at)
        if (at > tail[0] || (tail[at] & ~0x20) != *word) return false;
    return at > tail[0] || tail[at] == ' ' || tail[at] == '\r';
}

[[noreturn]] void exit_to_dos() {
    registers r;
    r.eax = 0x4C00;
    interrupt_21(&r);
    for (;;) {
    }
}

[[noreturn]] void prepare_screen() {
    uint8_t* text = linear_pointer<uint8_t>(0xB8000);
    for (int i = 1; i < 4000; i += 2) text[i] = 0x9E;
    registers r;
    r.eax = 0x0200;
    interrupt_10(&r);
    for (const char* c = "VORLANT\r"; *c; ++c) type_key(static_cast<uint8_t>(*c));
    exit_to_dos();
}

// Stays resident with the keyboard hook set, so that the screen DOS
// shows once it has read the keys left waiting can be saved.
[[noreturn]] void stay_for_the_prompt() {
    uint16_t* vector = linear_pointer<uint16_t>(0x16 * 4);
    asm volatile("cli");
    previous_keyboard[0] = vector[0];
    previous_keyboard[1] = vector[1];
    vector[0] = near_offset(reinterpret_cast<const void*>(keyboard_hook));
    vector[1] = static_cast<uint16_t>(load_base >> 4);
    asm volatile("sti");
    registers r;
    r.eax = 0x3100;
    r.edx = (0x100 + reinterpret_cast<uintptr_t>(__image_end) + 15) >> 4;
    interrupt_21(&r);
    for (;;) {
    }
}

}  // namespace

extern "C" void shell_waits() { write_screen("SHELLTXT.BIN", "SHELLCUR.BIN"); }

void event_program_start() {
    if (command_tail_is("SETUP")) prepare_screen();
    if (read_small_file("KEYS.TXT") < 0) return;
    own_keys = true;
    parse_keys(parse_keys(reinterpret_cast<const char*>(bounce), first_keys), last_keys);
}

void event_key_test() {
    ++key_tests;
    if (key_tests == 2 && own_keys) type_keys(last_keys);
    if (key_tests != 1) return;
    write_file("FRAME.BIN", linear_pointer<const uint8_t>(0xA0000), 64000);
    write_dac("DACKEY.BIN");
    const uint8_t attribute = console_attribute();
    write_file("CONATTR.BIN", &attribute, 1);
    if (own_keys) type_keys(first_keys);
    else type_key(0x3B00);
}

void event_mode_set(uint8_t mode) {
    if (mode == 0x03) write_dac("DAC03.BIN");
}

void event_program_end() {
    write_screen("TEXT.BIN", "CURSOR.BIN");
    write_dac("DACEND.BIN");
    registers r;
    r.eax = 0x0B00;
    interrupt_21(&r);
    const uint8_t waiting = static_cast<uint8_t>(r.eax);
    write_file("KEYEND.BIN", &waiting, 1);
    write_file("FONT.BIN", linear_pointer<const uint8_t>(0xFFA6E), 1024);
    if (own_keys) stay_for_the_prompt();
}
