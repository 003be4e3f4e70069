/*
 * Owns the SDL window, renderer and texture and shows the machine's picture in them, sharply
 * scaled. show() only copies changed rows and notes their range; present() does the drawing,
 * through fit_output() when the output or source size changed and upload() for the noted rows. The
 * two are independent, so several frames may be shown before one present, and a present without a
 * new frame redraws the texture as it is.
 */
#include "hosts/window/video_output.h"

#include <algorithm>
#include <cstring>

namespace window {

video_output::~video_output() { close(); }

bool video_output::open(const char* title, std::string& error) {
    // These bounds stand when the desktop's usable area cannot be read.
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
    // The second try no longer insists on acceleration, so SDL may choose a software renderer.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        // Read before close(), whose SDL calls could replace the message.
        error = SDL_GetError();
        close();
        return false;
    }
    return true;
}

void video_output::close() {
    // Goes from the inside out: destroying the renderer frees its textures, so the texture pointer
    // would be stale afterwards. The cleared pointers let close() run again, as it does in the
    // destructor after an explicit close.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    fitted_ = false;
}

void video_output::show(const pc::screen_image& image) {
    const size_t w = static_cast<size_t>(image.width);
    if (image.width != source_w_ || image.height != source_h_) {
        source_w_ = image.width;
        source_h_ = image.height;
        // With a new size there are no old rows to compare, so the frame is copied whole and a new
        // plan is forced.
        source_.assign(image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(w * source_h_));
        changed_ = {0, source_h_};
        fitted_ = false;
        return;
    }
    for (int r = 0; r < source_h_; ++r) {
        const pc::rgb32* from = &image.pixels[static_cast<size_t>(r) * w];
        uint32_t* to = &source_[static_cast<size_t>(r) * w];
        if (std::memcmp(from, to, w * sizeof(uint32_t)) == 0) continue;
        std::memcpy(to, from, w * sizeof(uint32_t));
        // One range covers all changes: rows 10 and 150 give 10 to 151, and the rows between are
        // scaled again too.
        changed_.first = changed_.empty() ? r : std::min(changed_.first, r);
        changed_.last = std::max(changed_.last, r + 1);
    }
}

// Plans the picture for an output of out_w x out_h and makes the texture
// its scaled image needs; the whole image is remade after a change.
bool video_output::fit_output(int out_w, int out_h) {
    if (fitted_ && out_w == out_w_ && out_h == out_h_) return texture_ != nullptr;
    plan_ = plan_sharp_scaling(source_w_, source_h_, out_w, out_h);
    scaler_.prepare(source_w_, source_h_, plan_);
    const int w = scaler_.width(), h = scaler_.height();
    image_.assign(static_cast<size_t>(w) * h, 0);
    // A new output size may still give the same scaled size; the texture is then kept and only the
    // target moves.
    if (!texture_ || w != texture_w_ || h != texture_h_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
        texture_w_ = w;
        texture_h_ = h;
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    out_w_ = out_w;
    out_h_ = out_h;
    fitted_ = texture_ != nullptr;   // else tried again at the next present
    // image_ was just cleared and the texture may be new, so every source row has to be scaled and
    // uploaded.
    changed_ = {0, source_h_};
    return texture_ != nullptr;
}

void video_output::upload() {
    if (changed_.empty()) return;
    // These are rows of the scaled image, not of the source.
    const row_range rows = scaler_.scale(source_.data(), changed_, image_.data());
    changed_ = {};
    if (rows.empty()) return;
    const int w = scaler_.width();
    const SDL_Rect area{0, rows.first, w, rows.last - rows.first};
    // The data pointer starts at the area's first row; the pitch is in bytes, 4 per pixel.
    SDL_UpdateTexture(texture_, &area, &image_[static_cast<size_t>(rows.first) * w], w * 4);
}

void video_output::present() {
    if (!renderer_) return;
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole output each time, which makes the bars around the target and leaves a black
    // frame when there is no picture or texture.
    SDL_RenderClear(renderer_);
    if (source_w_ > 0 && out_w > 0 && out_h > 0 && fit_output(out_w, out_h)) {
        upload();
        const rect& t = plan_.target;
        const SDL_Rect target{t.x, t.y, t.w, t.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

void video_output::textures_lost() {
    // The texture is gone with the device; a new one is made and filled
    // at the next present.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // Without this, fit_output() would take the old plan as still good and never make a new
    // texture.
    fitted_ = false;
}

bool video_output::visible() const {
    if (!window_) return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void video_output::toggle_fullscreen() {
    if (!window_) return;
    // This flag contains the plain fullscreen bit, so either kind of full screen counts and is
    // left.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int video_output::display_refresh_rate() const {
    SDL_DisplayMode mode{};
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // 0 stands for an unknown rate, which is also what SDL reports when the mode does not name
    // one.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace window
