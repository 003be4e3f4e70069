/*
 * Feeds a program running in virtual time with scheduled keys, saves due screens and ends the run
 * by throwing run_stopped. run_program attaches the host to the machine and catches that
 * exception; in between, keys are delivered at each wait and PNGs taken at each drawn frame, and
 * both check the stop time last, after the callbacks.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>

#include "hosts/png_file.h"
#include "pc/dos_screen.h"
#include "pc/platform_binding.h"
#include "pc/scan_out.h"

namespace hosts {

void headless_host::key_at(pc::picoseconds at, uint16_t code) {
    // upper_bound puts a key behind those with the same time, so keys queued for one moment arrive
    // in the order they were queued.
    auto place = std::upper_bound(keys_.begin(), keys_.end(), at,
                                  [](pc::picoseconds t, const scheduled_key& k) { return t < k.at; });
    keys_.insert(place, {at, code});
}

void headless_host::png_at(pc::picoseconds at, std::string path) {
    pngs_.push_back({at, std::move(path)});
}

void headless_host::deliver_keys(pc::machine& pc) {
    size_t n = 0;
    while (n < keys_.size() && keys_[n].at <= pc.now()) pc.keys().push(keys_[n++].code);
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(n));
}

void headless_host::check_stop(const pc::machine& pc) const {
    if (pc.now() > stop_at_) throw pc::run_stopped{0};
}

void headless_host::frame_drawn(const pc::machine& pc, uint64_t number) {
    if (!pngs_.empty()) {
        pc::screen_image image;
        bool scanned = false;
        for (auto it = pngs_.begin(); it != pngs_.end();) {
            if (it->at > pc.now()) {
                ++it;
                continue;
            }
            // The screen is scanned at most once per frame, and only when a PNG is due; several
            // due together share the image.
            if (!scanned) pc::scan_out(pc, number, image), scanned = true;
            if (!write_png(it->path, image)) failed_.push_back(it->path);
            it = pngs_.erase(it);
        }
    }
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

int run_program(pc::machine& pc, pc::host& h, void (*program)(), after_program after) {
    pc.attach(&h);
    pc::bind_platform(&pc);
    pc.start_program();
    int status = 0;
    bool ended = true;
    try {
        program();
    } catch (const pc::run_stopped& stop) {
        status = stop.status;
        ended = false;
    }
    // A run_stopped leaves ended false, so DOS takes the screen back only after a program that
    // returned, even if the stop carried status 0.
    if (ended && after == after_program::return_to_dos) pc::return_to_dos(pc);
    pc::bind_platform(nullptr);
    pc.attach(nullptr);
    return status;
}

}  // namespace hosts
