/*
 * Turns exit signals into flags that the program polls, or into an immediate _exit where the rules
 * ask for it. catch_exit_signals stores the rules and installs the handlers; the first signal is
 * kept in pending, which exit_signal returns, and the two guard classes block the same set of
 * signals for a scope.
 */
#include "feature/signals/exit_signals.h"

#include <pthread.h>
#include <unistd.h>

namespace signals {

namespace {

volatile std::sig_atomic_t pending = 0;
volatile std::sig_atomic_t hang_up = 0;
exit_rules rules_in_force;   // set before the handlers are installed
constexpr unsigned seconds_to_answer = 3;
constexpr int always_caught[] = {SIGINT, SIGTERM, SIGHUP};

[[noreturn]] void end_at_once(int sig) {
    // _exit runs no atexit handlers or destructors, which would not be async-signal-safe here, so
    // this hook is the one chance to put something back.
    if (rules_in_force.before_ending_at_once) rules_in_force.before_ending_at_once();
    _exit(exit_status(sig));
}

void on_exit_signal(int sig) {
    // Noted apart from pending, which keeps only the first signal.
    if (sig == SIGHUP) hang_up = 1;
    if (rules_in_force.end_at_once_when_stuck) {
        // pending is still 0 at the first signal, which only starts the alarm; a second ends the
        // process with the status of the first, so SIGINT then SIGTERM gives 130, not 143.
        if (pending) end_at_once(pending);
        alarm(seconds_to_answer);
    }
    if (!pending) pending = sig;
}

void on_alarm(int) { end_at_once(pending ? pending : SIGALRM); }

void install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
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
    for (const int s : always_caught) sigaddset(&set, s);
    if (rules_in_force.quit_too) sigaddset(&set, SIGQUIT);
    return set;
}

void catch_one(int sig) {
    if (!rules_in_force.keep_ignored || !ignored(sig)) install(sig, on_exit_signal);
}

}  // namespace

void catch_exit_signals(exit_rules rules) {
    rules_in_force = rules;
    for (const int s : always_caught) catch_one(s);
    if (rules.quit_too) catch_one(SIGQUIT);
    if (rules.end_at_once_when_stuck) install(SIGALRM, on_alarm);
}

int exit_signal() { return pending; }

int exit_status(int sig) { return sig == SIGHUP && rules_in_force.hang_up_is_no_failure ? 0 : 128 + sig; }

bool hung_up() { return hang_up != 0; }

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
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

kept_from_threads::~kept_from_threads() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace signals
