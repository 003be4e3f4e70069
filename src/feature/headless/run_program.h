// Running a program on the emulated PC, as if started from the DOS
// prompt, with any host driving it.
#pragma once

#include <cstdint>

#include "pc/dos_screen.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace headless {

// What follows a program that ended by itself (returned rather than being
// stopped by its host): the screen stays as the program left it, or DOS
// takes it back, shows its prompt and reads the keys left waiting
// (pc/dos_screen.h).
enum class after_program : uint8_t { screen_as_left, return_to_dos };

// Runs `program` on `pc` with `h` as its host: binds the platform
// services, lets the console take the screen, runs, and unbinds. Returns
// the status of a run_stopped, or 0.
int run_program(pc::machine& pc, pc::host& h, void (*program)(),
                after_program after = after_program::screen_as_left);

// Lets `pc` run on for `how_long` of virtual time after a program has
// returned, with `h` as its host, showing what the program left on the
// screen. Returns the status of a run_stopped, or 0.
int run_on(pc::machine& pc, pc::host& h, pc::picoseconds how_long);

// The same with DOS at `prompt` (shown already): it looks at the keyboard
// every millisecond, when the host is asked for keys (a key test wait),
// and types what has come at the prompt.
int run_at_prompt(pc::machine& pc, pc::host& h, pc::command_prompt& prompt, pc::picoseconds how_long);

}  // namespace headless
