// SIGINT, SIGTERM and SIGHUP end the window program cleanly.
//
// A signal only raises a flag; the window host looks at it at every frame
// and every wait and ends the run there (pc::run_stopped), so that the
// window is closed in order and the program exits with 128 + the signal,
// as a shell expects. Should the program be stuck where it never looks (a
// display driver that blocks), a second signal, or three seconds without
// an answer, ends it at once with the same status.
#pragma once

namespace window {

void catch_exit_signals();
// The signal that asked the program to end, or 0.
int exit_signal();

// Real time in seconds (the monotonic clock).
double real_time();
// Sleeps until real time `t` or until an exit signal arrives.
void sleep_until(double t);

}  // namespace window
