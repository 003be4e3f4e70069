// Snapshots of the machine at fixed events of one advert run, as the DOS
// test build (src/dos/snapshots.cpp) takes them on a real PC or DOSBox:
// the frame buffer and DAC at the first key-waiting test (where F1 is
// typed, so the advert ends after one banner pass), the DAC once mode 03h
// is set, and text memory, cursor, DAC and the key-waiting answer at the
// program's end.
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

}  // namespace dos_check
