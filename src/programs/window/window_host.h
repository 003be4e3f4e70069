// The window host: the emulated PC on a real display, in real time.
//
// Each frame the machine completes is shown at once and, on the GPU way
// with a steady refresh rate, held on screen for its k refreshes before
// the program may go on (presentation_schedule.h): virtual time is slaved
// to the monitor. Otherwise our clock paces the frames and each is handed
// to the window once, if it changed anything. Waiting on vsync or the real
// clock is what keeps the program from running ahead, never a spin. Key
// presses become BIOS codes in the machine's keyboard buffer.
//
// The close button, the last key and the exit signals end the run from
// whichever call of the machine it is in: the host throws pc::run_stopped
// with the exit status, which unwinds the program to the window program's
// entry, where the window is closed in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "feature/screen/presentation_schedule.h"
#include "programs/window/command_line.h"
#include "programs/window/presentation_record.h"
#include "programs/window/video_output.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace window {

class window_host : public pc::host {
public:
    explicit window_host(pc::machine& pc) : pc_(pc) {}

    // Opens the window showing the machine's screen and finds out how to
    // pace frames; false with the reason when no window can be had.
    bool open(const command_line& options, std::string& error);
    void close();

    void frame_drawn(const pc::machine& pc, uint64_t frame) override;
    void waiting(pc::machine& pc, pc::wait_kind kind) override;
    void observe(const pc::machine& pc, const pc::machine_event& e) override;

    // After the program: keeps showing the screen until a key or the
    // close button ends the run (pc::run_stopped).
    [[noreturn]] void show_until_key();

private:
    void measure_refresh_rate();
    void choose_pacing(double host_hz);
    void handle_events();
    void handle_key(const SDL_KeyboardEvent& key);
    void check_exit();
    void present(uint64_t frame, int times);
    [[noreturn]] static void stop(int status);

    pc::machine& pc_;
    video_output video_;
    presentation_record record_;
    std::unique_ptr<screen::presentation_schedule> schedule_;
    bool key_ends_run_ = false;
};

}  // namespace window
