/*
 * Records the first of three signals in a flag that interruption() reads, while two guard classes
 * change the calling thread's signal mask for as long as they live.
 */
#include "hosts/recorder/interruption.h"

#include <pthread.h>


namespace recorder {

namespace {

volatile std::sig_atomic_t received = 0;

constexpr int caught[] = {SIGINT, SIGTERM, SIGHUP};

void note_signal(int signal) {
    // The first signal is kept, so a second one does not change the number reported.
    if (received == 0) received = signal;
}

sigset_t caught_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : caught) sigaddset(&set, s);
    return set;
}

}  // namespace

void catch_interruptions() {
    for (int s : caught) {
        struct sigaction before {};
        sigaction(s, nullptr, &before);
        if (before.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = note_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;   // no SA_RESTART
        sigaction(s, &action, nullptr);
    }
}

int interruption() { return received; }

interruptions_held::interruptions_held() {
    const sigset_t set = caught_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

interruptions_held::~interruptions_held() {
    const sigset_t set = caught_set();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

interruptions_kept_from_threads::interruptions_kept_from_threads() {
    // A new thread inherits its creator's mask, so threads started from here on have the signals
    // blocked; the destructor then restores the creator's own mask.
    const sigset_t set = caught_set();
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

interruptions_kept_from_threads::~interruptions_kept_from_threads() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace recorder
