// The window on the host's desktop that plays the VGA monitor, the picture
// scaled sharply at 4:3 (scaling_plan.h), presented the GPU's way or the
// CPU's (presenting_choice.h).
//
// The picture is kept up to date from what the machine changed
// (shown_picture.h); the presenter is told which rows changed, in bands,
// so that it remakes only those.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "feature/screen/row_bands.h"
#include "feature/screen/shown_picture.h"
#include "programs/window/command_line.h"
#include "programs/window/presenter.h"
#include "programs/window/presenting_choice.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace window {

class video_output {
public:
    video_output() = default;
    ~video_output();
    video_output(const video_output&) = delete;
    video_output& operator=(const video_output&) = delete;

    // Opens the window as the command line asks and chooses the way of
    // presenting; false with the reason in `error`.
    bool open(const char* title, const command_line& options, std::string& error);
    void close();

    const presenting_choice& choice() const { return choice_; }

    // The machine's events: its writes to the frame buffer tell which rows
    // can have changed.
    void observe(const pc::machine_event& e) { shown_.observe(e); }
    // Frame `frame` as the machine shows it now becomes the picture.
    void show(const pc::machine& pc, uint64_t frame) { shown_.update(pc, frame, changed_); }
    // Presents the current picture; false when nothing was handed to the
    // window system (the CPU way with nothing changed).
    bool present();
    bool waits_for_vsync() const { return presenter_ && presenter_->waits_for_vsync(); }
    void set_vsync(bool on) {
        if (presenter_) presenter_->set_vsync(on);
    }

    // The window can be seen (not hidden or minimised).
    bool visible() const;
    void toggle_fullscreen();
    // The display mode's refresh rate, 0 when it reports none.
    int display_refresh_rate() const;
    void window_event(const SDL_WindowEvent& e);
    // The renderer lost its textures (SDL_RENDER_DEVICE_RESET and the like).
    void textures_lost();

private:
    bool make_presenter(present_request request, std::string& error);
    bool make_gpu_presenter();
    // Without a window manager: the window made to cover its display, or
    // put back as it was.
    void cover_screen(bool on);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<presenter> presenter_;
    presenting_choice choice_;
    SDL_Renderer* tried_ = nullptr;    // the GPU attempt's renderer, until it is used or dropped
    bool unmanaged_ = false;           // no window manager: full screen is ours to make
    bool covering_ = false;            // the window covers its display
    SDL_Rect windowed_{};              // where it was before

    screen::shown_picture shown_;
    screen::row_bands changed_;   // its rows the presenter has not had
};

}  // namespace window
