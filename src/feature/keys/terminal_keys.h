// Keys as a terminal sends them: the bytes typed into a terminal in raw
// mode, turned into the BIOS codes of the PC keyboard (bios_keys.h).
//
// A character key arrives as its character (a, A, 1, !, Ctrl+C as 03h,
// Enter as 0Dh, Backspace as 7Fh or 08h), and is named by the US key that
// types it. The keys without a character arrive as escape sequences, in
// the dialects the common terminals speak:
//   CSI A..D, SS3 A..D           the arrows (CSI 1;m A with modifiers m)
//   CSI H/F, SS3 H/F, CSI 1~/4~  Home, End (and 7~/8~ of rxvt)
//   CSI 2~ 3~ 5~ 6~              Insert, Delete, Page Up, Page Down
//   SS3 P..S, CSI 11~..24~       F1..F12 (CSI 1;m P and n;m ~ with modifiers)
//   CSI [A..E                    F1..F5 of the Linux console
//   SS3 p..y, M, j k m n o X     the keypad in application mode
//   CSI Z                        Shift+Tab
//   ESC c                        Alt with the key c
// where CSI is ESC [ and SS3 is ESC O, and m - 1 is a set of Shift (1),
// Alt (2) and Ctrl (4). Any other complete sequence (a terminal's late
// answer to a query, a focus report) is taken whole and gives no key.
//
// ESC alone is the Escape key, but only the time it takes to see that
// nothing follows it tells it from the start of a sequence: the decoder
// holds it, and the host calls flush() when the terminal has been quiet
// for a moment. Characters beyond ASCII (UTF-8, or code page 437 bytes
// on a terminal that speaks it) type that character, with no key
// position, as the BIOS's Alt+keypad entry would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace keys {

class terminal_input {
public:
    // `utf8`: bytes from 80h up are UTF-8; otherwise code page 437.
    explicit terminal_input(bool utf8 = true) : utf8_(utf8) {}

    // Decodes `bytes`, adding a BIOS code to `codes` for each key they
    // complete; the start of a sequence not yet complete is held.
    void feed(std::span<const uint8_t> bytes, std::vector<uint16_t>& codes);
    // Bytes are held that may still begin a sequence.
    bool holding() const { return held_ != 0; }
    // The terminal went quiet: what is held is keys as typed (ESC alone
    // is Escape, ESC [ is Alt+[).
    void flush(std::vector<uint16_t>& codes);

private:
    void take(uint8_t byte, std::vector<uint16_t>& codes);
    void character(uint32_t c, uint8_t modifiers, std::vector<uint16_t>& codes);
    void finish_sequence(std::vector<uint16_t>& codes);
    void take_utf8(uint8_t byte, std::vector<uint16_t>& codes);

    bool utf8_;
    std::array<uint8_t, 32> sequence_{};   // an escape sequence so far
    size_t held_ = 0;
    bool overlong_ = false;   // the sequence outgrew the room: skipped to its end
    uint32_t utf8_code_ = 0;
    int utf8_left_ = 0;
};

}  // namespace keys
