// Snapshots of the machine at fixed events of one advert run, as the DOS
// test build (src/dos/snapshots.cpp) takes them on a real PC or DOSBox:
// the frame buffer and DAC at the first key-waiting test (where F1 is
// typed, so the advert ends after one banner pass), the DAC once mode 03h
// is set, and text memory, cursor, DAC and the key-waiting answer at the
// program's end.
// The DOS build's KEYS.TXT runs end at DOS's prompt instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos_check {

struct snapshot {
    std::string file;   // the DOS test build's file name
    std::vector<uint8_t> bytes;
};

// The same snapshots taken on the emulated PC, in the DOS build's order.
std::vector<snapshot> emulated_snapshots();

// A run with keys of its own (the DOS build's KEYS.TXT), started as the
// DOS build's SETUP leaves DOSBox: every attribute 9Eh (blinking yellow on
// blue), VORLANT typed at the prompt. `first` is typed at the first
// key-waiting test, `last` at the second; what is left waiting goes to
// DOS's prompt. The console's attribute at the first key-waiting test
// (CONATTR.BIN), and the screen and cursor DOS shows once it has read the
// keys (SHELLTXT.BIN, SHELLCUR.BIN).
std::vector<snapshot> emulated_prompt_snapshots(const std::vector<uint16_t>& first,
                                                const std::vector<uint16_t>& last);

}  // namespace dos_check
