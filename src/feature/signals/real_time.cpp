#include "feature/signals/real_time.h"

#include <ctime>

#include "feature/signals/exit_signals.h"

namespace signals {

double real_time() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void sleep_until(double t) {
    if (t <= real_time()) return;
    timespec at{};
    at.tv_sec = static_cast<time_t>(t);
    at.tv_nsec = static_cast<long>((t - static_cast<double>(at.tv_sec)) * 1e9);
    // EINTR: a signal came; go back to sleep unless it asks for the end.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0)
        if (exit_signal()) return;
}

}  // namespace signals
