// The window on the host's desktop that plays the VGA monitor: SDL2 with
// vsync, the picture scaled sharply at 4:3 (sharp_scaling.h).
//
// The sharp scaling is done on the CPU (sharp_scaler.h) into one streaming
// texture, which each present draws with a single nearest-neighbour copy:
// with a software rasteriser (Mesa's, as on a virtual X display) every
// pass over the window is paid in CPU time, and a smooth pass over a large
// texture several times over. A new picture is compared with the last one
// row by row, and only the rows that changed are scaled and uploaded, at
// the next present; presenting one picture again and again (k refreshes
// per frame) uploads nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/window/sharp_scaler.h"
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
    // The renderer lost its textures (SDL_RENDER_DEVICE_RESET and the like).
    void textures_lost();

private:
    bool fit_output(int out_w, int out_h);
    void upload();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;   // the scaled picture, drawn into plan_.target
    int texture_w_ = 0, texture_h_ = 0;

    std::vector<uint32_t> source_;     // the VGA's picture as last shown
    int source_w_ = 0, source_h_ = 0;
    row_range changed_;                // its rows not yet in the texture

    sharp_scaler scaler_;
    sharp_scaling plan_;
    std::vector<uint32_t> image_;      // the scaler's image, the texture's copy
    int out_w_ = 0, out_h_ = 0;        // the output size plan_ is for
    bool fitted_ = false;
};

}  // namespace window
