// Progress on standard error while a long recording runs: one line,
// rewritten in place, shown only once the run has taken a second of real
// time and then refreshed four times a second.
#pragma once

#include <chrono>
#include <cstdint>

#include "pc/clock.h"

namespace recorder {

class progress {
public:
    explicit progress(bool enabled) : enabled_(enabled), started_(clock::now()), shown_(started_) {}
    ~progress() { clear(); }

    void update(pc::picoseconds virtual_time, uint64_t frames) {
        if (!enabled_ || ++calls_ % 16 != 0) return;
        const auto now = clock::now();
        if (now - started_ < std::chrono::seconds(1) || now - shown_ < std::chrono::milliseconds(250)) return;
        shown_ = now;
        show(virtual_time, frames);
    }
    void clear();

private:
    using clock = std::chrono::steady_clock;
    void show(pc::picoseconds virtual_time, uint64_t frames);

    bool enabled_;
    bool visible_ = false;
    uint64_t calls_ = 0;
    clock::time_point started_;
    clock::time_point shown_;
};

}  // namespace recorder
