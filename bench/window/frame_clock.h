// The monotonic clock the minimal programs pace their frames by.
#pragma once

#include <ctime>

namespace bench {

inline double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline void sleep_until(double t) {
    timespec at{};
    at.tv_sec = static_cast<time_t>(t);
    at.tv_nsec = static_cast<long>((t - static_cast<double>(at.tv_sec)) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

}  // namespace bench
