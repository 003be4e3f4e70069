// Ctrl+C and Ctrl+Break as keys like any other.
//
// On MS-DOS, function 0Bh (and DOS's other character functions) looks
// for Ctrl+C, and for the break that DOS's own int 1Bh handler notes when
// Ctrl+Break is pressed; finding either, DOS takes it off the keyboard,
// echoes ^C and calls int 23h, whose default ends the program where it
// stands: in mode 13h, with the timer reprogrammed and no notice. So
// while the advert runs, int 23h is a handler of ours that notes the key
// and returns with IRET, which makes DOS carry on with the interrupted
// function. The key test then reports a key waiting, and the read gives
// 03h, Ctrl+C's code, as DOSBox and the emulated PC hand it over.
//
// break_keys_take sets the handler (DOS functions 35h and 25h) and keeps
// the vector it replaces; break_keys_give_back puts that vector back.
// Both are called from the 32-bit code.
#pragma once

#include <cstdint>

extern "C" void break_keys_take();
extern "C" void break_keys_give_back();
// Set by the handler; the key read clears it.
extern "C" volatile uint8_t break_key_pressed;
