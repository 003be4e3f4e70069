// The window on the host's desktop that plays the VGA monitor: SDL2 with
// vsync, the picture scaled sharply at 4:3 (sharp_scaling.h).
//
// Frames go through two textures: the VGA's picture at its own size, and
// that picture enlarged by whole factors (nearest neighbour) in a render
// target, which is drawn smoothly into the window. The enlargement is
// redone only when a new picture comes or the window's size changes, so
// presenting one picture again and again (k refreshes per frame) costs
// one smooth draw per present.
#pragma once

#include <SDL.h>

#include <string>

#include "hosts/window/sharp_scaling.h"
#include "pc/scan_out.h"

namespace window {

class video_output {
public:
    video_output() = default;
    ~video_output();
    video_output(const video_output&) = delete;
    video_output& operator=(const video_output&) = delete;

    // Opens the window; false with SDL's reason in `error`.
    bool open(const char* title, std::string& error);
    void close();

    void show(const pc::screen_image& image);
    // Draws the current picture and presents it (waits for vsync).
    void present();

    // The window can be seen (not hidden or minimised): vsync then paces.
    bool visible() const;
    void toggle_fullscreen();
    // The display mode's refresh rate, 0 when it reports none.
    int display_refresh_rate() const;
    // Render targets were lost (SDL_RENDER_TARGETS_RESET and the like).
    void targets_lost() { scaled_valid_ = false; }

private:
    bool ensure_source(int w, int h);
    void rescale(const sharp_scaling& plan);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* source_ = nullptr;   // the VGA's picture
    SDL_Texture* scaled_ = nullptr;   // enlarged by whole factors
    int source_w_ = 0, source_h_ = 0;
    int scaled_w_ = 0, scaled_h_ = 0;
    bool scaled_valid_ = false;
    bool has_targets_ = false;
};

}  // namespace window
