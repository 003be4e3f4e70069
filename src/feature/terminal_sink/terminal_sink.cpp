#include "feature/terminal_sink/terminal_sink.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "base/cp437.h"

namespace hosts {

namespace {

// PC colour order (blue, green, red bits) to ANSI order (red, green, blue).
constexpr int ansi_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string sgr_for(uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    std::string s = "\x1b[0;";
    s += std::to_string((foreground & 8 ? 90 : 30) + ansi_colour[foreground & 7]);
    s += ';';
    s += std::to_string(40 + ansi_colour[(attribute >> 4) & 7]);
    if (attribute & 0x80) s += ";5";
    s += 'm';
    return s;
}

// write() with SIGPIPE held off: a pipe whose reader has gone answers
// EPIPE instead of ending the process. A SIGPIPE this write raised is
// taken off the thread again, one that was already pending is left.
ssize_t write_without_sigpipe(int fd, const char* data, size_t size) {
    sigset_t pipe_only, old_mask;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask);
    sigpending(&pending);
    const bool was_pending = sigismember(&pending, SIGPIPE);
    const ssize_t n = ::write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE && !was_pending) {
        const timespec no_wait{0, 0};
        sigtimedwait(&pipe_only, nullptr, &no_wait);
    }
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    errno = error;
    return n;
}

// A non-blocking output that is full: wait a little for the reader.
bool writable_soon(int fd) {
    pollfd p{fd, POLLOUT, 0};
    return poll(&p, 1, 1000) == 1 && (p.revents & POLLOUT);
}

}  // namespace

terminal_sink::terminal_sink(int fd) : fd_(fd), colour_(isatty(fd) == 1) {}

terminal_sink::~terminal_sink() { finish(); }

void terminal_sink::write(const char* bytes, size_t count, uint8_t attribute) {
    if (broken_) return;
    std::string out;
    for (size_t i = 0; i < count; ++i) put(static_cast<uint8_t>(bytes[i]), attribute, out);
    send(out);
}

void terminal_sink::finish() {
    if (broken_) return;
    std::string out;
    reset_colour(out);
    if (mid_line_) out += '\n';
    mid_line_ = false;
    send(out);
}

void terminal_sink::put(uint8_t byte, uint8_t attribute, std::string& out) {
    switch (byte) {
    case 0:
    case 7:
    case 13:
        return;
    case 8:
        out += '\b';
        return;
    case 10:
        reset_colour(out);
        out += '\n';
        mid_line_ = false;
        return;
    default:
        break;
    }
    if (colour_ && (!coloured_ || attribute != shown_attribute_)) {
        out += sgr_for(attribute);
        coloured_ = true;
        shown_attribute_ = attribute;
    }
    char utf8[4];
    out.append(utf8, base::encode_utf8(base::cp437_to_unicode(byte), utf8));
    mid_line_ = true;
}

void terminal_sink::reset_colour(std::string& out) {
    if (!coloured_) return;
    out += "\x1b[0m";
    coloured_ = false;
}

void terminal_sink::send(const std::string& out) {
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = write_without_sigpipe(fd_, out.data() + done, out.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && writable_soon(fd_)) {
            continue;
        } else {
            broken_ = true;
            return;
        }
    }
}

}  // namespace hosts
