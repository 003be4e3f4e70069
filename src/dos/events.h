// Points in the platform services where a test build of the program looks
// at the machine: the program's start (before the console takes the
// screen), the key-waiting test (before its answer), a video mode set
// (after the BIOS is done) and the program's end. The shipped program
// links empty ones (no_events.cpp), the test build snapshots.cpp.
#pragma once

#include <cstdint>

void event_program_start();
void event_key_test();
void event_mode_set(uint8_t mode);
void event_program_end();
