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
//
// With --attract SECONDS, for a screen waiting for callers: when a run of
// the advert has had no key for SECONDS of its time, the host presses
// Enter at the program's next key test, which ends the banner as any key
// does; after the advert the screen holds for SECONDS (a key cuts that
// short), and the program runs again (window_platform.cpp).
//
// F12 is the window's own key: the frame drawn next is written as a
// picture (screenshot.h), and a line on standard error says where.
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

    // --attract's SECONDS; 0 (the default) plays the advert once.
    void set_attract(int seconds) { attract_seconds_ = seconds; }
    // A run of the program starts now: the attract time counts from here.
    void run_started();
    // After a run, with --attract: shows the screen for the attract time
    // or until a key, which goes no further.
    void hold_screen();

private:
    void measure_refresh_rate();
    void choose_pacing(double host_hz);
    void handle_events();
    void handle_key(const SDL_KeyboardEvent& key);
    void check_exit();
    void present(uint64_t frame, int times);
    void attract_key();
    void take_screenshot(uint64_t frame);
    [[noreturn]] static void stop(int status);

    pc::machine& pc_;
    video_output video_;
    presentation_record record_;
    std::unique_ptr<screen::presentation_schedule> schedule_;
    bool key_ends_run_ = false;
    int attract_seconds_ = 0;
    pc::picoseconds run_start_ = 0;
    int runs_ = 0;
    bool pressed_in_run_ = false;   // a key of the user's, or the attract key, this run
    bool holding_ = false;          // in hold_screen: a key ends the hold
    bool hold_ended_ = false;
    bool screenshot_wanted_ = false;
    std::string pictures_;          // the screenshots' folder, found at the first
};

}  // namespace window
