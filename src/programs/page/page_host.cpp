/*
 * Suspends the emulated program after a drawn frame that meets the pause condition, feeds it timed
 * keys when it waits, and passes its events to the picture and, when logging, the log.
 */
#include "programs/page/page_host.h"

#include <algorithm>

namespace web {

void page_host::pause_at(uint64_t frame, pc::picoseconds at) {
    pause_frame_ = frame;
    pause_time_ = at;
}

void page_host::key_at(pc::picoseconds at, uint16_t code) {
    // Searching for the upper bound puts a key behind those queued for the same time, keeping
    // their order.
    auto place = std::upper_bound(keys_.begin(), keys_.end(), at,
                                  [](pc::picoseconds t, const scheduled_key& k) { return t < k.at; });
    keys_.insert(place, {at, code});
}

void page_host::frame_drawn(const pc::machine& pc, uint64_t frame) {
    if (frame < pause_frame_ && pc.now() < pause_time_) return;
    shown_frame_ = frame;
    output_.show(pc, frame);
    // Set before the pause, so that a pause_at() made while suspended survives the resumption.
    pause_at(frame + 1, ~pc::picoseconds{0});
    pause_page();
}

void page_host::waiting(pc::machine& pc, pc::wait_kind) {
    size_t n = 0;
    while (n < keys_.size() && keys_[n].at <= pc.now()) pc.keys().push(keys_[n++].code);
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(n));
}

void page_host::observe(const pc::machine& pc, const pc::machine_event& e) {
    output_.observe(e);
    if (logging_) log_.add(pc, e);
}

}  // namespace web
