#include "programs/terminal/terminal_state.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "feature/signals/exit_signals.h"

namespace terminal {

namespace {

// All the state giving back needs, in plain storage for the handlers.
struct taken_terminal {
    int in = -1, out = -1;
    termios saved{};
    bool raw = false;
    int in_flags = -1, out_flags = -1;
    char closing[256] = {};
    size_t closing_length = 0;
    char opening[256] = {};
    size_t opening_length = 0;
};

taken_terminal taken;
volatile std::sig_atomic_t held = 0;   // the terminal is ours
volatile std::sig_atomic_t lost = 0;
volatile std::sig_atomic_t resized = 0;

void write_all(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

void raw_mode() {
    if (!taken.raw) return;
    termios raw = taken.saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON | INLCR | IGNCR);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(taken.in, TCSAFLUSH, &raw);
}

// Async-signal-safe: the closing bytes, the settings, the flags.
void give_back() {
    if (!held) return;
    held = 0;
    if (!lost && !signals::hung_up()) {
        write_all(taken.out, taken.closing, taken.closing_length);
    } else if (!lost) {
        // A hang-up: the terminal is most likely gone, but one that is
        // still there (kill -HUP) is given its screen back, as far as it
        // takes it at once; nothing waits for a line that may never drain.
        const int flags = fcntl(taken.out, F_GETFL);
        if (flags != -1 && fcntl(taken.out, F_SETFL, flags | O_NONBLOCK) != -1) {
            write_all(taken.out, taken.closing, taken.closing_length);
            fcntl(taken.out, F_SETFL, flags);
        }
    }
    if (taken.raw) tcsetattr(taken.in, TCSADRAIN, &taken.saved);
    if (taken.in_flags != -1) fcntl(taken.in, F_SETFL, taken.in_flags);
    if (taken.out_flags != -1) fcntl(taken.out, F_SETFL, taken.out_flags);
}

void take_again() {
    raw_mode();
    write_all(taken.out, taken.opening, taken.opening_length);
    held = 1;
}

void install(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

void on_crash(int sig) {
    give_back();
    install(sig, SIG_DFL);
    raise(sig);
}

void on_stop(int) {
    const int saved_errno = errno;
    const bool ours = held;
    give_back();
    // SIGSTOP, not the default of SIGTSTP: that is ignored in a process
    // group without a shell to resume it, and the terminal would have
    // been given back for nothing.
    raise(SIGSTOP);
    // Resumed: SIGCONT has been delivered; the terminal is ours again.
    if (ours) take_again();
    resized = 1;
    errno = saved_errno;
}

void on_resize(int) { resized = 1; }

void at_exit() { give_back(); }

void copy_into(char* buffer, size_t room, size_t& length, const std::string& s) {
    length = std::min(s.size(), room);
    std::memcpy(buffer, s.data(), length);
}

}  // namespace

void take_terminal(int in, int out) {
    taken.in = in;
    taken.out = out;
    taken.raw = tcgetattr(in, &taken.saved) == 0;
    taken.in_flags = fcntl(in, F_GETFL);
    taken.out_flags = fcntl(out, F_GETFL);
    static bool registered = false;
    if (!registered) std::atexit(at_exit);
    registered = true;
    take_again();
}

void draw_on_terminal(const std::string& opening, const std::string& closing) {
    held = 0;
    copy_into(taken.opening, sizeof taken.opening, taken.opening_length, opening);
    copy_into(taken.closing, sizeof taken.closing, taken.closing_length, closing);
    write_all(taken.out, taken.opening, taken.opening_length);
    held = 1;
}

void give_back_terminal() { give_back(); }

void terminal_lost() { lost = 1; }

void catch_signals() {
    signals::catch_exit_signals({.end_at_once_when_stuck = true,
                                 .quit_too = true,
                                 .hang_up_is_no_failure = true,
                                 .before_ending_at_once = give_back});
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) install(sig, on_crash, SA_RESETHAND);
    install(SIGTSTP, on_stop);
    install(SIGWINCH, on_resize);
    install(SIGCONT, on_resize);
    std::signal(SIGPIPE, SIG_IGN);
}

bool take_resized() {
    if (!resized) return false;
    resized = 0;
    return true;
}

}  // namespace terminal
