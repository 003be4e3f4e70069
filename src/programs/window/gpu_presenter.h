// The GPU way of presenting: an accelerated renderer with vsync.
//
// The sharp scaling is done on the CPU (sharp_scaler.h) into one streaming
// texture, which each present draws with a single nearest-neighbour copy:
// even with a software rasteriser that is the plainest pass there is, where
// a smooth pass over a large texture costs several times over. Only the
// rows that changed are scaled and uploaded; presenting one picture again
// and again (k refreshes per frame) uploads nothing.
#pragma once

#include <vector>

#include "feature/screen/scaled_picture.h"
#include "programs/window/presenter.h"

namespace window {

class gpu_presenter : public presenter {
public:
    // Takes the renderer, made with vsync, and destroys it at the end.
    explicit gpu_presenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~gpu_presenter() override;
    gpu_presenter(const gpu_presenter&) = delete;
    gpu_presenter& operator=(const gpu_presenter&) = delete;

    bool present(const picture& p) override;
    void redraw_all() override { scaled_.refit(); }
    void device_lost() override;
    bool waits_for_vsync() const override { return vsync_; }
    void set_vsync(bool on) override;

private:
    bool fit_output(const picture& p, int out_w, int out_h);
    void upload(const picture& p);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;   // the scaled picture, drawn into its target
    int texture_w_ = 0, texture_h_ = 0;
    bool vsync_ = true;

    screen::scaled_picture scaled_;   // its pending rows: not yet in the texture
    std::vector<uint32_t> image_;     // the scaler's image, the texture's copy
};

}  // namespace window
