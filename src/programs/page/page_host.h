// The page host: the emulated PC in a browser's page, which must return
// to the browser's event loop every frame where the program never stops.
//
// The program runs straight on, as on every host; when a frame the page
// asked for has been drawn the host pauses it there (pause_page, below)
// and the page gets control back: it puts the frame on its canvas and
// asks, at a later animation frame, for the next one. Keys pressed in
// between are in the BIOS buffer when the program goes on. So the page
// decides how many frames to run for each refresh and the program's
// virtual time follows the page's pacing, as in the window.
#pragma once

#include <cstdint>
#include <vector>

#include "programs/page/event_log.h"
#include "programs/page/page_output.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace web {

// Suspends the program in the middle of a call of the machine's and
// returns to the page, which resumes it later at the same place; the
// WebAssembly build provides it (unwinding and rewinding the stack).
void pause_page();

class page_host : public pc::host {
public:
    // Pause at the first frame drawn that is numbered `frame` or later,
    // or whose drawing ended at `at` or later, whichever comes first.
    // After a pause the next frame pauses unless told otherwise.
    void pause_at(uint64_t frame, pc::picoseconds at);
    // Queue `code` (character | scan << 8) to arrive at virtual time `at`.
    void key_at(pc::picoseconds at, uint16_t code);
    void log_events(bool on) { logging_ = on; }

    void frame_drawn(const pc::machine& pc, uint64_t frame) override;
    void waiting(pc::machine& pc, pc::wait_kind kind) override;
    void observe(const pc::machine& pc, const pc::machine_event& e) override;

    // The last frame paused at, and the picture it showed.
    uint64_t shown_frame() const { return shown_frame_; }
    page_output& output() { return output_; }
    const event_log& log() const { return log_; }

private:
    struct scheduled_key {
        pc::picoseconds at;
        uint16_t code;
    };

    uint64_t pause_frame_ = 0;
    pc::picoseconds pause_time_ = 0;
    uint64_t shown_frame_ = 0;
    std::vector<scheduled_key> keys_;   // in time order
    bool logging_ = false;
    event_log log_;
    page_output output_;
};

}  // namespace web
