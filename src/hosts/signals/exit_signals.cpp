/*
 * Notes the first exit signal in a flag that the program reads through exit_signal(), and lets a
 * scope hold the signals back or keep them from new threads. With end_at_once_when_stuck, a second
 * signal, or an alarm three seconds after the first, ends the process at once.
 */
#include "hosts/signals/exit_signals.h"

#include <pthread.h>
#include <unistd.h>

namespace signals {

namespace {

volatile std::sig_atomic_t pending = 0;
volatile std::sig_atomic_t at_once = 0;
constexpr unsigned seconds_to_answer = 3;
constexpr int caught[] = {SIGINT, SIGTERM, SIGHUP};

void on_exit_signal(int sig) {
    if (at_once) {
        // pending is the earlier signal here: SIGINT followed by SIGTERM exits with 130.
        if (pending) _exit(128 + pending);
        alarm(seconds_to_answer);
    }
    if (!pending) pending = sig;
}

void on_alarm(int) { _exit(128 + (pending ? pending : SIGALRM)); }

void install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A blocked system call then returns, and its caller can look at exit_signal().
    action.sa_flags = 0;   // no SA_RESTART
    sigaction(sig, &action, nullptr);
}

bool ignored(int sig) {
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    return before.sa_handler == SIG_IGN;
}

sigset_t caught_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : caught) sigaddset(&set, s);
    return set;
}

}  // namespace

void catch_exit_signals(exit_rules rules) {
    // Set before the handlers are installed, as they read it.
    at_once = rules.end_at_once_when_stuck;
    for (const int s : caught)
        if (!rules.keep_ignored || !ignored(s)) install(s, on_exit_signal);
    if (rules.end_at_once_when_stuck) install(SIGALRM, on_alarm);
}

int exit_signal() { return pending; }

held::held() {
    const sigset_t set = caught_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

held::~held() {
    const sigset_t set = caught_set();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

kept_from_threads::kept_from_threads() {
    const sigset_t set = caught_set();
    // New threads inherit the mask of the thread that starts them.
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

kept_from_threads::~kept_from_threads() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace signals
