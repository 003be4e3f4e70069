#include "programs/window/gpu_presenter.h"

#include <algorithm>

namespace window {

gpu_presenter::~gpu_presenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

void gpu_presenter::set_vsync(bool on) {
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) vsync_ = on;
}

// Plans the picture for an output of out_w x out_h and makes the texture
// its scaled image needs; the whole image is remade after a change.
bool gpu_presenter::fit_output(const picture& p, int out_w, int out_h) {
    if (!scaled_.fit(p.width, p.height, out_w, out_h)) return texture_ != nullptr;
    const int w = scaled_.width(), h = scaled_.height();
    image_.assign(static_cast<size_t>(w) * h, 0);
    if (!texture_ || w != texture_w_ || h != texture_h_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
        texture_w_ = w;
        texture_h_ = h;
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    if (!texture_) scaled_.refit();   // tried again at the next present
    return texture_ != nullptr;
}

void gpu_presenter::upload(const picture& p) {
    const screen::row_range rows = scaled_.scale(p.pixels, image_.data());
    if (rows.empty()) return;
    const int w = scaled_.width();
    const SDL_Rect area{0, rows.first, w, rows.last - rows.first};
    SDL_UpdateTexture(texture_, &area, &image_[static_cast<size_t>(rows.first) * w], w * 4);
}

bool gpu_presenter::present(const picture& p) {
    scaled_.changed(p.changed);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (p.width > 0 && out_w > 0 && out_h > 0 && fit_output(p, out_w, out_h)) {
        upload(p);
        const screen::rect& t = scaled_.target();
        const SDL_Rect target{t.x, t.y, t.w, t.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
    return true;
}

void gpu_presenter::device_lost() {
    // The texture is gone with the device; a new one is made and filled
    // at the next present.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    scaled_.refit();
}

}  // namespace window
