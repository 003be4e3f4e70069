// SIGINT, SIGTERM and SIGHUP end a program cleanly: the window, the
// recorder, the terminal.
//
// A signal only raises a flag; the program looks at it at every frame and
// every wait and ends the run there (pc::run_stopped), so that it can
// close its window or remove what it had written, and exits with 128 plus
// the signal's number, as a shell expects. The handlers do not restart
// system calls, so a write blocked on a pipe whose reader has stopped
// returns too.
//
// What differs is the program's to choose (exit_rules): the window, which
// must not hang where a display driver blocks, ends at once on a second
// signal or after three seconds without an answer; the recorder, which
// must not stop halfway through putting its files in place, waits, and
// leaves a signal it was started with ignored (as by nohup) ignored. The
// terminal ends at once as the window does, but gives the user's terminal
// back first (from the handler), takes SIGQUIT as an exit signal too, and
// ends with 0 after SIGHUP: its caller has hung up, which is no failure.
#pragma once

#include <csignal>

namespace signals {

struct exit_rules {
    bool end_at_once_when_stuck = false;   // a second signal, or 3 s without an answer: _exit(exit_status(first))
    bool keep_ignored = false;             // a signal ignored at start stays ignored
    bool quit_too = false;                 // SIGQUIT is an exit signal as well
    bool hang_up_is_no_failure = false;    // the status after SIGHUP is 0
    // Called in the handler, just before the program ends at once: what
    // must be put back even then. Async-signal-safe calls only.
    void (*before_ending_at_once)() = nullptr;
};

// Installs the handlers.
void catch_exit_signals(exit_rules rules);

// The signal that asked the program to end, or 0.
int exit_signal();
// The exit status that goes with signal `sig`: 128 + sig (0 after SIGHUP
// where that is no failure).
int exit_status(int sig);
// SIGHUP has come, first or later: the line to the user is gone.
bool hung_up();

// Holds the signals back while it lives (while finished files are moved
// into place, which must not stop halfway); they arrive after it.
class held {
public:
    held();
    ~held();
    held(const held&) = delete;
    held& operator=(const held&) = delete;
};

// Keeps the signals from the threads started while it lives, so that
// they reach the thread that runs the program.
class kept_from_threads {
public:
    kept_from_threads();
    ~kept_from_threads();
    kept_from_threads(const kept_from_threads&) = delete;
    kept_from_threads& operator=(const kept_from_threads&) = delete;

private:
    sigset_t saved_;
};

}  // namespace signals
