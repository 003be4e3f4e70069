#include "feature/screen/presentation_schedule.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace screen {

namespace {

// Monitors refresh between 24 and 360 times a second; anything faster is a
// present that did not wait for a vsync.
constexpr double slowest_monitor = 23.0;
constexpr double fastest_monitor = 400.0;

// Once a frame is this many periods late, the timed schedule starts again
// from now instead of rushing through the backlog.
constexpr double late_frames_before_restart = 4.0;

bool plausible(double hz) { return hz >= slowest_monitor && hz <= fastest_monitor; }

}  // namespace

int refreshes_per_frame(double host_hz) {
    if (!plausible(host_hz)) return 0;
    int best = 1;
    for (int k = 2; host_hz / k >= slowest_monitor; ++k)
        if (std::fabs(host_hz / k - vga_frame_rate) < std::fabs(host_hz / best - vga_frame_rate)) best = k;
    return best;
}

double measured_refresh_rate(std::span<const double> intervals) {
    if (intervals.size() < 20) return 0;
    std::vector<double> sorted(intervals.begin(), intervals.end());
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    if (median <= 0 || !plausible(1.0 / median)) return 0;
    const double tolerance = std::max(0.02 * median, 0.0002);
    double sum = 0;
    size_t steady = 0;
    for (double d : sorted)
        if (std::fabs(d - median) <= tolerance) sum += d, ++steady;
    if (steady * 8 < sorted.size() * 7) return 0;
    return static_cast<double>(steady) / sum;
}

double host_refresh_rate(int mode_hz, std::span<const double> intervals) {
    const double measured = measured_refresh_rate(intervals);
    if (mode_hz <= 0) return measured;
    // The presents are what the pacing rides on: when they keep a clearly
    // different beat (a compositor at its own rate), theirs is the rate.
    if (measured > 0 && std::fabs(measured - mode_hz) > 0.05 * mode_hz) return measured;
    return plausible(mode_hz) ? mode_hz : measured;
}

presentation_schedule::presentation_schedule(double host_hz, pacing by)
    : k_(screen::refreshes_per_frame(host_hz)), by_(by) {
    if (k_ > 0) {
        refresh_ = 1.0 / host_hz;
        period_ = k_ * refresh_;
    } else {
        period_ = 1.0 / vga_frame_rate;
    }
}

double presentation_schedule::due(uint64_t frame) const {
    return anchor_time_ + (static_cast<double>(frame) - static_cast<double>(anchor_frame_)) * period_;
}

void presentation_schedule::anchor(uint64_t frame, double at) {
    anchored_ = true;
    anchor_frame_ = frame;
    anchor_time_ = at;
}

presentation_schedule::decision presentation_schedule::frame_drawn(uint64_t frame, double now, bool visible) {
    if (!anchored_) anchor(frame, now);
    hidden_ = !visible;
    if (locked()) {
        // Visible: the k vsyncs pace the frame; the sleep only matters
        // when presents come back early (vsync not honoured), and then it
        // keeps the beat half a refresh ahead of the frame's slot.
        if (visible) return {k_, due(frame) - refresh_ / 2};
        // Hidden: no vsync to wait on, so sleep out the frame's k refreshes.
        return {0, due(frame + 1)};
    }
    if (now > due(frame) + late_frames_before_restart * period_) anchor(frame, now);
    // Late by more than a frame: while a present takes less than a frame
    // the late frame is still shown (the next ones come sooner until the
    // beat is caught up); when presents take a frame or more (they wait
    // for a monitor the schedule does not know) showing every frame cannot
    // keep the pace, a later frame is due already and this one is dropped.
    presents_from_ = -1;   // no presents to time
    if (present_time_ >= period_ && now > due(frame + 1)) return {0, 0};
    if (visible) presents_from_ = std::max(now, due(frame));
    return {visible ? 1 : 0, due(frame)};
}

void presentation_schedule::frame_done(uint64_t frame, double now) {
    if (!locked()) {
        // Averaged, so that one present held up by a busy machine does not
        // make presents count as waiting.
        if (presents_from_ >= 0) present_time_ += (now - presents_from_ - present_time_) / 8;
        return;
    }
    const double next = due(frame + 1);
    // Vsync returns at the true refresh: follow it, so the difference
    // between the monitor's nominal and real rate never adds up. A sleep
    // (hidden window) only overshoots: keep the nominal beat then, unless
    // the process was held up for longer than a frame.
    if (hidden_) {
        if (now > next + period_) anchor(frame + 1, now);
        return;
    }
    if (now >= next - refresh_ / 2) anchor(frame + 1, now);
}

}  // namespace screen
