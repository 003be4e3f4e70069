// The headless host: runs a program on the emulated PC at full speed in
// virtual time. Keys are delivered at scheduled virtual times; every drawn
// frame can be looked at, and the screen saved as PNG at given times.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/machine.h"

namespace hosts {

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
    // Called for every observable event.
    std::function<void(const pc::machine&, const pc::machine_event&)> on_event;
    // Called at every wait, after keys due are delivered.
    std::function<void(pc::machine&, pc::wait_kind)> on_wait;

    void frame_drawn(const pc::machine& pc, uint64_t number) override;
    void waiting(pc::machine& pc, pc::wait_kind kind) override;
    void observe(const pc::machine& pc, const pc::machine_event& e) override;

    // PNGs that could not be written.
    const std::vector<std::string>& failed_pngs() const { return failed_; }

private:
    struct scheduled_key {
        pc::picoseconds at;
        uint16_t code;
    };
    struct scheduled_png {
        pc::picoseconds at;
        std::string path;
    };
    void deliver_keys(pc::machine& pc);
    void check_stop(const pc::machine& pc) const;

    std::vector<scheduled_key> keys_;   // kept in time order
    std::vector<scheduled_png> pngs_;
    std::vector<std::string> failed_;
    pc::picoseconds stop_at_ = ~pc::picoseconds{0};
};

// What follows a program that ended by itself (returned rather than being
// stopped by its host): the screen stays as the program left it, or DOS
// takes it back, shows its prompt and reads the keys left waiting
// (pc/dos_screen.h).
enum class after_program : uint8_t { screen_as_left, return_to_dos };

// Runs `program` on `pc` with `h` as its host, as a program started from
// the DOS prompt: binds the platform services, lets the console take the
// screen, runs, and unbinds. Returns the status of a run_stopped, or 0.
int run_program(pc::machine& pc, pc::host& h, void (*program)(),
                after_program after = after_program::screen_as_left);

}  // namespace hosts
