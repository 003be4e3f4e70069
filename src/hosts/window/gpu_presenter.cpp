#include "hosts/window/gpu_presenter.h"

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
    if (fitted_ && out_w == out_w_ && out_h == out_h_ && p.width == source_w_ && p.height == source_h_)
        return texture_ != nullptr;
    plan_ = screen::plan_scaling(p.width, p.height, out_w, out_h);
    scaler_.prepare(p.width, p.height, plan_);
    const int w = scaler_.width(), h = scaler_.height();
    image_.assign(static_cast<size_t>(w) * h, 0);
    if (!texture_ || w != texture_w_ || h != texture_h_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
        texture_w_ = w;
        texture_h_ = h;
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    out_w_ = out_w;
    out_h_ = out_h;
    source_w_ = p.width;
    source_h_ = p.height;
    fitted_ = texture_ != nullptr;   // else tried again at the next present
    pending_ = {0, p.height};
    return texture_ != nullptr;
}

void gpu_presenter::upload(const picture& p) {
    if (pending_.empty()) return;
    const screen::row_range rows = scaler_.scale(p.pixels, pending_, image_.data());
    pending_ = {};
    if (rows.empty()) return;
    const int w = scaler_.width();
    const SDL_Rect area{0, rows.first, w, rows.last - rows.first};
    SDL_UpdateTexture(texture_, &area, &image_[static_cast<size_t>(rows.first) * w], w * 4);
}

bool gpu_presenter::present(const picture& p) {
    for (const screen::row_range& band : p.changed) {
        pending_.first = pending_.empty() ? band.first : std::min(pending_.first, band.first);
        pending_.last = std::max(pending_.last, band.last);
    }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (p.width > 0 && out_w > 0 && out_h > 0 && fit_output(p, out_w, out_h)) {
        upload(p);
        const screen::rect& t = plan_.target;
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
    fitted_ = false;
}

}  // namespace window
