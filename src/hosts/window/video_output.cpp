#include "hosts/window/video_output.h"

namespace window {

video_output::~video_output() { close(); }

bool video_output::open(const char* title, std::string& error) {
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const size first = initial_window_size(usable.w, usable.h);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first.w, first.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        error = SDL_GetError();
        close();
        return false;
    }
    has_targets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    return true;
}

void video_output::close() {
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (source_) SDL_DestroyTexture(source_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    scaled_ = source_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

bool video_output::ensure_source(int w, int h) {
    if (source_ && w == source_w_ && h == source_h_) return true;
    if (source_) SDL_DestroyTexture(source_);
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!source_) return false;
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    source_w_ = w;
    source_h_ = h;
    return true;
}

void video_output::show(const pc::screen_image& image) {
    if (!renderer_ || !ensure_source(image.width, image.height)) return;
    SDL_UpdateTexture(source_, nullptr, image.pixels.data(), image.width * 4);
    scaled_valid_ = false;
}

void video_output::rescale(const sharp_scaling& plan) {
    const int w = source_w_ * plan.factor_x;
    const int h = source_h_ * plan.factor_y;
    if (!scaled_ || w != scaled_w_ || h != scaled_h_) {
        if (scaled_) SDL_DestroyTexture(scaled_);
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!scaled_) return;
        SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
        scaled_w_ = w;
        scaled_h_ = h;
    }
    SDL_SetRenderTarget(renderer_, scaled_);
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    scaled_valid_ = true;
}

void video_output::present() {
    if (!renderer_) return;
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (source_ && out_w > 0 && out_h > 0) {
        const sharp_scaling plan = plan_sharp_scaling(source_w_, source_h_, out_w, out_h);
        const SDL_Rect target{plan.target.x, plan.target.y, plan.target.w, plan.target.h};
        const bool same_size = source_w_ * plan.factor_x == scaled_w_ && source_h_ * plan.factor_y == scaled_h_;
        if (has_targets_ && (!scaled_valid_ || !same_size)) rescale(plan);
        if (has_targets_ && scaled_) {
            SDL_RenderCopy(renderer_, scaled_, nullptr, &target);
        } else {
            // No render targets: one smooth scale straight from the source.
            SDL_SetTextureScaleMode(source_, SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer_, source_, nullptr, &target);
        }
    }
    SDL_RenderPresent(renderer_);
}

bool video_output::visible() const {
    if (!window_) return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void video_output::toggle_fullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    scaled_valid_ = false;
}

int video_output::display_refresh_rate() const {
    SDL_DisplayMode mode{};
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace window
