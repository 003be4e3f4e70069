// SIGINT, SIGTERM and SIGHUP during a recording.
//
// A signal only sets a flag; the run stops at the next frame or wait it
// reaches, removes what it had written, and the program exits with 128
// plus the signal's number, as a shell expects. The handlers do not
// restart system calls, so a write blocked on a pipe whose reader has
// stopped returns too. A signal the recorder was started with ignored
// (as by nohup) stays ignored.
#pragma once

#include <csignal>

namespace recorder {

// Installs the handlers.
void catch_interruptions();

// The signal received since, or 0.
int interruption();

// Holds the signals back while it lives (while finished files are moved
// into place, which must not stop halfway); they arrive after it.
class interruptions_held {
public:
    interruptions_held();
    ~interruptions_held();
    interruptions_held(const interruptions_held&) = delete;
    interruptions_held& operator=(const interruptions_held&) = delete;
};

// Keeps the signals from the threads started while it lives, so that
// they reach the thread that runs the recording.
class interruptions_kept_from_threads {
public:
    interruptions_kept_from_threads();
    ~interruptions_kept_from_threads();
    interruptions_kept_from_threads(const interruptions_kept_from_threads&) = delete;
    interruptions_kept_from_threads& operator=(const interruptions_kept_from_threads&) = delete;

private:
    sigset_t saved_;
};

}  // namespace recorder
