// The headless host: runs a program on the emulated PC at full speed in
// virtual time. Keys are delivered at scheduled virtual times; every drawn
// frame can be looked at, and the screen saved as PNG at given times.
// Hosts built on it (the recorder) add what they do through its hooks.
// Programs are run on it with run_program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "feature/headless/run_program.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace headless {

class headless_host : public pc::host {
public:
    // Queue `code` (character | scan << 8) to arrive at virtual time `at`.
    void key_at(pc::picoseconds at, uint16_t code);
    // Save the screen as a PNG when frame drawn at or after `at` is done.
    void png_at(pc::picoseconds at, std::string path);
    // End the run (run_stopped) once virtual time passes `at`.
    void stop_at(pc::picoseconds at) { stop_at_ = at; }

    // Called for every drawn frame, after PNGs are taken.
    std::function<void(const pc::machine&, uint64_t)> on_frame;
    // Called as each scheduled key reaches the keyboard buffer.
    std::function<void(const pc::machine&, uint16_t)> on_key;
    // Saves the screen for a png_at, false when it could not; without it,
    // the scan-out is written as an RGB PNG.
    std::function<bool(const pc::machine&, uint64_t, const std::string&)> save_picture;
    // Called for every observable event.
    std::function<void(const pc::machine&, const pc::machine_event&)> on_event;
    // Called at every wait, after keys due are delivered.
    std::function<void(pc::machine&, pc::wait_kind)> on_wait;

    void frame_drawn(const pc::machine& pc, uint64_t number) override;
    void waiting(pc::machine& pc, pc::wait_kind kind) override;
    void observe(const pc::machine& pc, const pc::machine_event& e) override;

    // PNGs that could not be written.
    const std::vector<std::string>& failed_pngs() const { return failed_; }

    struct scheduled_png {
        pc::picoseconds at;
        std::string path;
    };
    // PNGs not taken yet, in the order they were asked for.
    const std::vector<scheduled_png>& pending_pngs() const { return pngs_; }

    struct scheduled_key {
        pc::picoseconds at;
        uint16_t code;
    };
    // Keys not delivered yet, in time order.
    const std::vector<scheduled_key>& pending_keys() const { return keys_; }

private:
    void deliver_keys(pc::machine& pc);
    void take_pictures(const pc::machine& pc, uint64_t number);
    bool save_screen(const pc::machine& pc, uint64_t number, const std::string& path);
    void check_stop(const pc::machine& pc) const;

    std::vector<scheduled_key> keys_;   // kept in time order
    std::vector<scheduled_png> pngs_;
    std::vector<std::string> failed_;
    pc::picoseconds stop_at_ = ~pc::picoseconds{0};
    std::unique_ptr<pc::screen_image> image_;   // the last frame scanned out for a PNG
    uint64_t scanned_frame_ = 0;
    bool scanned_ = false;
};

}  // namespace headless
