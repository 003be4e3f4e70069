// One way of getting the VGA's picture into the window (presenting_choice.h):
// the GPU's renderer or the window's own surface, behind one interface.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "feature/screen/sharp_scaler.h"

namespace window {

// The VGA's picture as last shown (0x00RRGGBB, width a row) and its rows
// that changed since the presenter last took them, as a few bands in order
// (the banner's eight rows, and now and then the rows a palette step
// touches further down).
struct picture {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    std::span<const screen::row_range> changed;
};

class presenter {
public:
    virtual ~presenter() = default;

    // Puts the picture on screen. Returns false when nothing was handed
    // to the window system (nothing changed, nothing to redraw). A GPU
    // present waits for vsync when vsync is on.
    virtual bool present(const picture& p) = 0;
    // The window's size or its contents on screen were lost (a resize, a
    // full-screen toggle, an expose): the next present draws it whole.
    virtual void redraw_all() = 0;
    // The renderer lost its textures (SDL_RENDER_DEVICE_RESET and the like).
    virtual void device_lost() {}
    // Whether presents wait for the monitor's refresh; off for the CPU way.
    virtual bool waits_for_vsync() const = 0;
    virtual void set_vsync(bool) {}
};

}  // namespace window
