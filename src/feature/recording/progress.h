// Progress on standard error while a recording runs, from its start:
// the virtual time reached, of the run's expected length, as a
// percentage, the frames recorded and the pace against real time. On a
// terminal it is one line rewritten in place four times a second; to
// anything else (with --progress) a plain line every second. (At the
// end, the program's summary line says what was written and how long it
// took.)
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "pc/clock.h"

namespace recorder {

struct options;

enum class progress_style : uint8_t { none, live, lines };

// The style the options and standard error's being a terminal ask for.
progress_style progress_style_for(const options& o, bool stderr_is_terminal);

// The run's length as known before it runs: --to, or when the advert
// will have ended and the hold is over, or the 600-second limit.
pc::picoseconds expected_length(const options& o);

class progress {
public:
    progress(progress_style style, pc::picoseconds total)
        : style_(style), total_(total), started_(clock::now()), shown_(started_) {}
    ~progress() { clear(); }

    void update(pc::picoseconds virtual_time, uint64_t frames) {
        if (style_ == progress_style::none || calls_++ % 16 != 0) return;
        const auto now = clock::now();
        const auto every = style_ == progress_style::live ? std::chrono::milliseconds(250) : std::chrono::seconds(1);
        if (calls_ > 1 && now - shown_ < every) return;
        shown_ = now;
        show(virtual_time, frames);
    }
    // Takes a live line off the screen.
    void clear();

private:
    using clock = std::chrono::steady_clock;
    double seconds_so_far() const { return std::chrono::duration<double>(clock::now() - started_).count(); }
    void show(pc::picoseconds virtual_time, uint64_t frames);

    progress_style style_;
    pc::picoseconds total_;
    bool visible_ = false;
    uint64_t calls_ = 0;
    clock::time_point started_;
    clock::time_point shown_;
};

// Said before a run that no key and no --to bound: how long it will be
// and about how much it will write. Empty for any other run.
std::string long_run_notice(const options& o);

}  // namespace recorder
