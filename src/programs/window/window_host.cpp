#include "programs/window/window_host.h"

#include <cstdio>
#include <vector>

#include "board_names.h"
#include "feature/keys/bios_keys.h"
#include "feature/names/program_names.h"
#include "feature/signals/exit_signals.h"
#include "feature/signals/real_time.h"
#include "programs/window/key_map.h"
#include "programs/window/screenshot.h"

namespace window {

bool window_host::open(const command_line& options, std::string& error) {
    if (!video_.open(board_title, options, error)) return false;
    record_.choice(way_name(video_.choice().way), video_.choice().reason);
    // The DOS screen goes up first, whatever is measured after it.
    handle_events();
    video_.show(pc_, pc_.frame_number());
    video_.present();
    record_.first(signals::real_time());
    if (video_.waits_for_vsync())
        measure_refresh_rate();
    else
        choose_pacing(video_.display_refresh_rate());
    return true;
}

void window_host::close() {
    record_.close();
    video_.close();
}

void window_host::measure_refresh_rate() {
    std::vector<double> intervals;
    double last = signals::real_time();
    for (int i = 0; i < screen::probe_presents; ++i) {
        handle_events();
        video_.present();
        const double now = signals::real_time();
        record_.probe(now);
        intervals.push_back(now - last);
        last = now;
    }
    choose_pacing(screen::host_refresh_rate(video_.display_refresh_rate(), intervals));
}

void window_host::choose_pacing(double host_hz) {
    const bool vsync = video_.waits_for_vsync();
    schedule_ = std::make_unique<screen::presentation_schedule>(
        host_hz, vsync ? screen::presentation_schedule::pacing::vsync : screen::presentation_schedule::pacing::clock);
    // Without a rate to lock to, presents that waited for vsync would
    // hold the clock's pace back; they return at once instead.
    if (vsync && !schedule_->locked()) video_.set_vsync(false);
    const int k = schedule_->refreshes_per_frame();
    record_.pacing(k > 0 ? host_hz : 0, k, schedule_->frame_period(), schedule_->presents_per_frame());
}

void window_host::present(uint64_t frame, int times) {
    video_.show(pc_, frame);
    for (int i = 0; i < times; ++i) {
        if (video_.present())
            record_.presented(frame, signals::real_time());
        else
            record_.unchanged(frame, signals::real_time());
    }
    record_.flush();
}

void window_host::frame_drawn(const pc::machine&, uint64_t frame) {
    handle_events();
    check_exit();
    if (screenshot_wanted_) take_screenshot(frame);
    const auto d = schedule_->frame_drawn(frame, signals::real_time(), video_.visible());
    signals::sleep_until(d.sleep_until);
    check_exit();
    if (d.presents > 0) present(frame, d.presents);
    schedule_->frame_done(frame, signals::real_time());
}

void window_host::waiting(pc::machine&, pc::wait_kind kind) {
    // The key test is where the program looks at the keyboard: take the
    // keys pressed since the last frame now, as the BIOS would have.
    if (kind == pc::wait_kind::key_test) {
        handle_events();
        attract_key();
    }
    check_exit();
}

void window_host::run_started() {
    run_start_ = pc_.now();
    pressed_in_run_ = false;
    if (++runs_ > 1) record_.run(runs_, pc_.frame_number());
}

// Enter, once a run, when no key came for the attract time: only ever at
// a key test of the banner, since any key before it ends the banner.
void window_host::attract_key() {
    if (attract_seconds_ <= 0 || pressed_in_run_) return;
    if (pc_.now() - run_start_ < static_cast<pc::picoseconds>(attract_seconds_) * pc::ps_per_s) return;
    pressed_in_run_ = true;
    pc_.keys().push(keys::enter_code);
}

void window_host::hold_screen() {
    const pc::picoseconds until = pc_.now() + static_cast<pc::picoseconds>(attract_seconds_) * pc::ps_per_s;
    holding_ = true;
    hold_ended_ = false;
    while (pc_.now() < until && !hold_ended_) pc_.advance(pc::ps_per_ms);
    holding_ = false;
}

// The frame as the machine shows it at the end of its drawing, as the
// recorder's --png-at takes it; its time, floored to the microsecond, is
// one that --png-at turns into the same frame.
void window_host::take_screenshot(uint64_t frame) {
    screenshot_wanted_ = false;
    if (pictures_.empty()) pictures_ = pictures_folder();
    std::string error;
    const std::string path = write_screenshot(pc_, frame, pictures_, error);
    const std::string name = program_names::named("vorlanmere");
    if (path.empty()) {
        std::fprintf(stderr, "%s: no screenshot: %s\n", name.c_str(), error.c_str());
        return;
    }
    const auto microseconds = static_cast<unsigned long long>(pc_.now() / (pc::ps_per_s / 1'000'000));
    std::fprintf(stderr, "%s: the screen at %llu.%06llu s is in %s\n", name.c_str(), microseconds / 1'000'000,
                 microseconds % 1'000'000, path.c_str());
}

void window_host::observe(const pc::machine&, const pc::machine_event& e) {
    // Every write to the frame buffer comes by here: only the rows written
    // are compared (frame_delta.h).
    video_.observe(e);
}

void window_host::show_until_key() {
    key_ends_run_ = true;
    // Idle the machine: the cursor blinks on, frames keep their pace.
    for (;;) pc_.advance(pc::ps_per_ms);
}

void window_host::stop(int status) { throw pc::run_stopped{status}; }

void window_host::check_exit() {
    if (const int sig = signals::exit_signal()) stop(128 + sig);
}

void window_host::handle_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            stop(0);
        case SDL_KEYDOWN:
            handle_key(e.key);
            break;
        case SDL_WINDOWEVENT:
            video_.window_event(e.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            video_.textures_lost();
            break;
        default:
            break;
        }
    }
}

void window_host::handle_key(const SDL_KeyboardEvent& key) {
    const auto scancode = key.keysym.scancode;
    const auto mod = static_cast<uint16_t>(key.keysym.mod);
    if (is_fullscreen_key(scancode, mod)) {
        if (!key.repeat) video_.toggle_fullscreen();
        return;
    }
    if (is_screenshot_key(scancode)) {
        if (!key.repeat) screenshot_wanted_ = true;
        return;
    }
    const uint16_t code = bios_key_code(scancode, mod);
    if (code == 0) return;
    if (key_ends_run_) stop(0);
    if (holding_) {
        hold_ended_ = true;
        return;
    }
    pressed_in_run_ = true;
    // Held keys repeat as the keyboard's typematic does: every repeat is
    // a key of its own (dropped, like the real BIOS, when the buffer is full).
    pc_.keys().push(code);
}

}  // namespace window
