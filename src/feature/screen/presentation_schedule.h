// When each emulated frame goes to the monitor.
//
// The emulated VGA draws 70.086 frames a second; monitors refresh at 60,
// 75, 120, 144 Hz. Showing "the latest frame" at every refresh makes a
// scroller judder, because some frames stay up for one refresh and some
// for two. Instead, where presents wait for vsync, the emulated display is
// run at the host's rate divided by the whole number k that brings it
// nearest 70.086 Hz, and every frame is held for exactly k refreshes: the
// program's virtual time follows the monitor.
//
// Where presents do not wait (the CPU way, or no steady refresh rate to
// lock to) our own clock paces the frames, one present each: at host / k
// when the display mode reports a rate, else at 70.086 Hz of real time.
//
// Nothing here touches a display: the window host asks the schedule what
// to do and does it, the page takes its rules for the refresh rate, and
// tests drive it with a simulated monitor.
#pragma once

#include <cstdint>
#include <span>

#include "pc/vga_timing.h"

namespace screen {

// The VGA's 400-line frame rate, 25 175 000 / 359 200 Hz.
constexpr double vga_frame_rate =
    static_cast<double>(pc::frame_rate_numerator) / static_cast<double>(pc::frame_rate_denominator);

// Host refreshes per emulated frame for a monitor refreshing at `host_hz`
// (60 -> 1, 120 -> 2, 144 -> 2); 0 when the rate is not a plausible one.
int refreshes_per_frame(double host_hz);

// Vsynced presents timed at start-up to learn the monitor's rate.
constexpr int probe_presents = 24;

// The refresh rate seen in the times between consecutive vsynced presents
// (seconds), or 0 unless they are steady and a monitor's. Steady: at least
// 20 intervals, and all but one in eight (late wake-ups of a busy machine)
// within 2 % (and at least 0.2 ms) of their median. A display without
// vsync returns from a present at once; a virtual one that throttles
// presents on a timer of its own wanders by several per cent.
double measured_refresh_rate(std::span<const double> intervals);

// The rate to pace by: the display mode's, unless steady presents keep a
// clearly different beat (a compositor at its own rate); a steady measured
// one when the mode reports none; else 0, and the real clock paces.
double host_refresh_rate(int mode_hz, std::span<const double> intervals);

class presentation_schedule {
public:
    enum class pacing { vsync, clock };
    // `host_hz`: the monitor's steady refresh rate, 0 when unknown;
    // `by`: whether presents wait for its refreshes or our clock paces.
    explicit presentation_schedule(double host_hz, pacing by = pacing::vsync);

    // Locked to the monitor: each frame is presented k times, vsync paces.
    bool locked() const { return k_ > 0 && by_ == pacing::vsync; }
    // k: host refreshes per emulated frame, 0 without a rate.
    int refreshes_per_frame() const { return k_; }
    // Presents per emulated frame while visible: k when locked, else one.
    int presents_per_frame() const { return locked() ? k_ : 1; }
    // Real seconds per emulated frame.
    double frame_period() const { return period_; }

    struct decision {
        int presents;        // how many times to present the frame (0: none)
        double sleep_until;  // real time to sleep to before presenting
    };
    // Frame `frame` has been drawn; `now` is real time in seconds and
    // `visible` whether the window is on screen.
    decision frame_drawn(uint64_t frame, double now, bool visible);
    // The frame's presents (or the sleep instead of them) are done at `now`.
    void frame_done(uint64_t frame, double now);

private:
    double due(uint64_t frame) const;
    void anchor(uint64_t frame, double at);

    int k_ = 0;
    pacing by_;
    double refresh_ = 0;    // real seconds per host refresh
    double period_ = 0;     // real seconds per emulated frame
    bool anchored_ = false;
    bool hidden_ = false;
    uint64_t anchor_frame_ = 0;
    double anchor_time_ = 0;   // when anchor_frame_'s display begins
    double presents_from_ = -1;  // when this frame's presents began, -1 for none
    double present_time_ = 0;   // what a present takes, on average
};

}  // namespace screen
