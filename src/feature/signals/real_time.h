// Real time, for the hosts that keep pace with it: the monotonic clock,
// and sleeping on it, which an exit signal (exit_signals.h) cuts short.
#pragma once

namespace signals {

// Real time in seconds (the monotonic clock).
double real_time();
// Sleeps until real time `t` or until an exit signal arrives.
void sleep_until(double t);

}  // namespace signals
