/*
 * Turns exit signals into a flag for the program to poll, with an alarm as the fallback, and
 * offers a monotonic clock and a sleep that the flag cuts short.
 */
#include "hosts/window/exit_signals.h"

#include <csignal>
#include <ctime>
#include <unistd.h>

namespace window {

namespace {

volatile std::sig_atomic_t pending = 0;
constexpr unsigned seconds_to_answer = 3;

void on_exit_signal(int sig) {
    // _exit may be called from a signal handler, unlike exit; after a first SIGINT (2) the status
    // is 130.
    if (pending) _exit(128 + pending);
    pending = sig;
    alarm(seconds_to_answer);
}

void on_alarm(int) { _exit(128 + (pending ? pending : SIGALRM)); }

void install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

}  // namespace

void catch_exit_signals() {
    install(SIGINT, on_exit_signal);
    install(SIGTERM, on_exit_signal);
    install(SIGHUP, on_exit_signal);
    install(SIGALRM, on_alarm);
}

int exit_signal() { return pending; }

double real_time() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void sleep_until(double t) {
    // A time already past returns at once.
    if (t <= real_time()) return;
    timespec at{};
    // Split into whole seconds and nanoseconds: 12.25 becomes 12 and 250000000. Being absolute,
    // the deadline stays put when an interrupted sleep resumes.
    at.tv_sec = static_cast<time_t>(t);
    at.tv_nsec = static_cast<long>((t - static_cast<double>(at.tv_sec)) * 1e9);
    // EINTR: a signal came; go back to sleep unless it asks for the end.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0)
        if (pending) return;
}

}  // namespace window
