// The monotonic clock the minimal programs pace their frames by, and
// their frame loop.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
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

// For `seconds` at `rate` frames a second: the window's events, then
// frame(number, due), which sleeps until `due` when it is ready to show.
// False when the window was closed. Says on standard output how many
// frames it showed in how long: a present held to a slower vsync than the
// rate shows fewer.
template <class F>
bool run_frames(double seconds, double rate, F frame) {
    const double start = now();
    auto done = [&](uint64_t n, bool ran) {
        std::printf("frames %llu in %.3f s\n", static_cast<unsigned long long>(n), now() - start);
        std::fflush(stdout);
        return ran;
    };
    for (uint64_t n = 0;; ++n) {
        const double due = start + static_cast<double>(n) / rate;
        if (due - start >= seconds) return done(n, true);
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return done(n, false);
        frame(n, due);
    }
}

}  // namespace bench
