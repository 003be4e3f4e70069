// The bytes for the terminal, sent at the line's pace.
//
// A board's caller sits behind a line of so many bits per second: at
// 33 600 bps, with a start and a stop bit to each byte, 3 360 bytes a
// second. Given that speed, the output never sends more than the line
// carries in any one second: the bytes go in small writes, each of at
// most a hundredth of a second's worth, and a write waits until the one
// before it has had the line's time; the pace is kept a hundredth below
// the line's, so that a second's writes and the write that begins the
// next never add up to more than the second's budget. Without a speed,
// the bytes are written as fast as the terminal takes them.
//
// The host queues an update's bytes only when the last update's are
// (nearly) gone, so never more than an update and a frame's time of the
// line wait. A reader that has gone
// (EPIPE, EIO, ECONNRESET, a closed descriptor) makes the output lost:
// nothing more is written. So does any other failed write, which error()
// then names.
#pragma once

#include <cstdint>
#include <string>

namespace terminal {

class line_output {
public:
    // `bits_per_second` 0: no limit.
    line_output(int fd, uint32_t bits_per_second);

    void queue(const std::string& bytes) { pending_.append(bytes); }
    bool idle() const { return pending_.size() == done_; }
    size_t waiting() const { return pending_.size() - done_; }   // bytes queued, not yet written
    // Sends what the line allows by real time `now`; returns when that is
    // sent, when a signal interrupts a write, or when the output is lost.
    void send(double now);
    // The real time the next write may go, when bytes wait.
    double next_write() const { return next_write_; }
    // Sends everything queued, at the line's pace (sleeping as needed),
    // unless a signal or a lost reader stops it first.
    void drain(bool (*stop)());

    bool lost() const { return lost_; }
    int error() const { return error_; }   // errno of a failed write that was no hang-up, or 0
    uint64_t bytes_sent() const { return sent_; }
    uint32_t bits_per_second() const { return bps_; }

private:
    bool write_some(size_t count);

    int fd_;
    uint32_t bps_;
    double bytes_per_second_ = 0;   // the pace the writes keep
    size_t chunk_ = 0;              // the largest write, 0 for no limit
    std::string pending_;
    size_t done_ = 0;
    double next_write_ = 0;
    uint64_t sent_ = 0;
    bool lost_ = false;
    int error_ = 0;
};

}  // namespace terminal
