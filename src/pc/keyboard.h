// The BIOS keyboard buffer and the DOS keyboard functions over it.
//
// The keyboard interrupt handler stores each key as a 16-bit code (low
// byte the character, high byte the scan code) in a ring of 16 words in
// the BIOS data area; one slot always stays free to tell full from empty,
// so 15 keys fit and a key that arrives at a full buffer is dropped (the
// real BIOS beeps). Shift, Ctrl and Alt alone store nothing.
//
// Ctrl+Break is the one key that does more: the BIOS empties the buffer
// and stores the word 0000h (after calling int 1Bh, which DOS leaves to
// itself here). DOS's CON driver takes that word off the buffer when it
// looks for a key, and reports none: the break is no key to a program.
//
// DOS reads the buffer through the CON driver: function 0Bh reports
// whether a code is waiting without taking it; function 07h takes one
// code. A key whose character byte is 0 (or E0h, the grey keys of an
// enhanced keyboard) is extended: the read gives 0 and keeps the scan
// code, which the next read gives and which counts as waiting meanwhile.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

class keyboard {
public:
    // Returns false when the buffer was full and the key was dropped.
    // Code 0000h is Ctrl+Break.
    bool push(uint16_t code);
    bool key_waiting();         // DOS 0Bh (takes a break word off)
    uint8_t read_key();         // DOS 07h (callers check key_waiting first)
    int buffered() const;       // codes in the BIOS buffer, not counting a held scan code

private:
    std::array<uint16_t, 16> ring_{};
    uint8_t head_ = 0;
    uint8_t tail_ = 0;
    uint8_t held_scan_ = 0;   // scan code of an extended key half read
};

}  // namespace pc
