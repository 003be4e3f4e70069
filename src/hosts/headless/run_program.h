// Running a program on the emulated PC, as if started from the DOS
// prompt, with any host driving it.
#pragma once

#include "pc/host.h"
#include "pc/machine.h"

namespace hosts {

// Runs `program` on `pc` with `h` as its host: binds the platform
// services, lets the console take the screen, runs, and unbinds. Returns
// the status of a run_stopped, or 0.
int run_program(pc::machine& pc, pc::host& h, void (*program)());

// Lets `pc` run on for `how_long` of virtual time after a program has
// returned, with `h` as its host, showing what the program left on the
// screen. Returns the status of a run_stopped, or 0.
int run_on(pc::machine& pc, pc::host& h, pc::picoseconds how_long);

}  // namespace hosts
