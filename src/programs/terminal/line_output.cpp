#include "programs/terminal/line_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "feature/signals/exit_signals.h"
#include "feature/signals/real_time.h"

namespace terminal {

line_output::line_output(int fd, uint32_t bits_per_second) : fd_(fd), bps_(bits_per_second) {
    if (bps_ == 0) return;
    // Ten bits to a byte on the line: eight, a start bit and a stop bit.
    const double budget = bps_ / 10.0;
    chunk_ = std::max<size_t>(1, static_cast<size_t>(budget / 100));
    bytes_per_second_ = budget - static_cast<double>(chunk_);
    if (bytes_per_second_ <= 0) bytes_per_second_ = budget / 2;
}

bool line_output::write_some(size_t count) {
    const ssize_t n = ::write(fd_, pending_.data() + done_, count);
    if (n > 0) {
        done_ += static_cast<size_t>(n);
        sent_ += static_cast<uint64_t>(n);
        if (done_ == pending_.size()) {
            pending_.clear();
            done_ = 0;
        }
        return true;
    }
    if (n < 0 && errno == EINTR) return false;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // A descriptor someone made non-blocking: wait for room, unless
        // the program is asked to end meanwhile.
        pollfd p{fd_, POLLOUT, 0};
        poll(&p, 1, 100);
        return signals::exit_signal() == 0;
    }
    // A reader that has gone is a hang-up; any other failure (a full disk,
    // a device's error) is the program's to report.
    if (n < 0 && errno != EPIPE && errno != EIO && errno != ECONNRESET && errno != EBADF) error_ = errno;
    lost_ = true;
    pending_.clear();
    done_ = 0;
    return false;
}

void line_output::send(double now) {
    while (!idle() && !lost_) {
        if (chunk_ == 0) {
            if (!write_some(pending_.size() - done_)) return;
            continue;
        }
        if (now < next_write_) return;
        const size_t count = std::min(chunk_, pending_.size() - done_);
        const double at = signals::real_time();
        if (!write_some(count)) return;
        next_write_ = std::max(next_write_, at) + static_cast<double>(count) / bytes_per_second_;
        now = signals::real_time();
    }
}

void line_output::drain(bool (*stop)()) {
    while (!idle() && !lost_ && !stop()) {
        signals::sleep_until(next_write_);
        send(signals::real_time());
    }
}

}  // namespace terminal
