// The window on the host's desktop that plays the VGA monitor, the picture
// scaled sharply at 4:3 (scaling_plan.h), presented the GPU's way or the
// CPU's (presenting_choice.h).
//
// A new picture is compared with the last one row by row; the presenter
// is told which rows changed, so that it remakes only those.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "hosts/window/command_line.h"
#include "hosts/window/presenter.h"
#include "hosts/window/presenting_choice.h"
#include "hosts/screen/shown_picture.h"
#include "pc/scan_out.h"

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

    // A new picture, compared with the last row by row.
    void show(const pc::screen_image& image);
    // A new picture whose changed rows are known to be `rows`.
    void show_rows(const pc::screen_image& image, std::span<const screen::row_range> rows);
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
    void note_changed(int row);
    bool make_presenter(present_request request, std::string& error);
    bool make_gpu_presenter();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<presenter> presenter_;
    presenting_choice choice_;
    SDL_Renderer* tried_ = nullptr;    // the GPU attempt's renderer, until it is used or dropped

    screen::shown_picture shown_;
    std::vector<screen::row_range> changed_;   // its rows the presenter has not had, in order
};

}  // namespace window
