// The CPU way of presenting: the window's own surface.
//
// The sharp scaler remakes the rows of the picture that changed, which are
// written into the surface's pixel format and pitch, each image pixel
// repeated by its whole factors, and one SDL_UpdateWindowSurfaceRects
// hands the bands they cover to the window system; a frame that changed
// nothing sends nothing. SDL must be kept from backing the surface with a GL texture
// (SDL_HINT_FRAMEBUFFER_ACCELERATION "0", set before the window is made),
// or every update is a full GL present again.
//
// The surface belongs to the window and is remade by SDL after a resize
// or a full-screen toggle: it is fetched again then, cleared and drawn
// whole.
#pragma once

#include <vector>

#include "feature/screen/scaled_picture.h"
#include "programs/window/presenter.h"

namespace window {

class cpu_presenter : public presenter {
public:
    explicit cpu_presenter(SDL_Window* window) : window_(window) {}

    bool present(const picture& p) override;
    void redraw_all() override { surface_ = nullptr; }
    bool waits_for_vsync() const override { return false; }

private:
    bool fit_surface(const picture& p, bool& whole);
    void write_rows(screen::row_range image_rows);

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;   // the window's, valid until the next resize
    screen::scaled_picture scaled_;
    std::vector<uint32_t> scratch_;    // an image row the scaler blends
    std::vector<uint32_t> row_;        // one row widened, for a surface of another format
    std::vector<SDL_Rect> bands_;      // the window rows each present hands over
};

}  // namespace window
