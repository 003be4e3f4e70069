/*
 * Drives a run through the machine's host callbacks. A wait delivers the keys that are due, then
 * calls on_wait; a drawn frame takes the pictures that are due, then calls on_frame. Both check
 * the stop time last, because check_stop leaves by throwing run_stopped and the hooks must have
 * had their turn by then.
 */
#include "feature/headless/headless_host.h"

#include <algorithm>

#include "feature/headless/screen_png.h"
#include "pc/scan_out.h"

namespace headless {

void headless_host::key_at(pc::picoseconds at, uint16_t code) {
    // upper_bound puts a key after those with the same time, so keys due together arrive in the
    // order they were queued.
    auto place = std::upper_bound(keys_.begin(), keys_.end(), at,
                                  [](pc::picoseconds t, const scheduled_key& k) { return t < k.at; });
    keys_.insert(place, {at, code});
}

void headless_host::png_at(pc::picoseconds at, std::string path) {
    pngs_.push_back({at, std::move(path)});
}

void headless_host::deliver_keys(pc::machine& pc) {
    size_t n = 0;
    while (n < keys_.size() && keys_[n].at <= pc.now()) {
        const uint16_t code = keys_[n++].code;
        pc.keys().push(code);
        if (on_key) on_key(pc, code);
    }
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(n));
}

void headless_host::check_stop(const pc::machine& pc) const {
    // Reaching stop_at_ exactly does not stop the run; passing it does, with status 0.
    if (pc.now() > stop_at_) throw pc::run_stopped{0};
}

bool headless_host::save_screen(const pc::machine& pc, uint64_t number, const std::string& path) {
    if (save_picture) return save_picture(pc, number, path);
    // Pictures due at the same frame share one scan-out.
    if (!scanned_ || scanned_frame_ != number) {
        if (!image_) image_ = std::make_unique<pc::screen_image>();
        pc::scan_out(pc, number, *image_);
        scanned_ = true;
        scanned_frame_ = number;
    }
    return write_png(path, *image_);
}

void headless_host::take_pictures(const pc::machine& pc, uint64_t number) {
    for (auto it = pngs_.begin(); it != pngs_.end();) {
        if (it->at > pc.now()) {
            ++it;
            continue;
        }
        // Copied because erase destroys the entry it belongs to.
        const std::string path = it->path;
        it = pngs_.erase(it);
        if (!save_screen(pc, number, path)) failed_.push_back(path);
    }
}

void headless_host::frame_drawn(const pc::machine& pc, uint64_t number) {
    take_pictures(pc, number);
    if (on_frame) on_frame(pc, number);
    check_stop(pc);
}

void headless_host::waiting(pc::machine& pc, pc::wait_kind kind) {
    deliver_keys(pc);
    if (on_wait) on_wait(pc, kind);
    check_stop(pc);
}

void headless_host::observe(const pc::machine& pc, const pc::machine_event& e) {
    if (on_event) on_event(pc, e);
}

}  // namespace headless
