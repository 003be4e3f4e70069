#include "programs/window/cpu_presenter.h"

#include <algorithm>
#include <cstring>

namespace window {

namespace {

// Whether 0x00RRGGBB words can be stored into a surface of this format as
// they are (XRGB8888 and ARGB8888, whose alpha the window ignores).
bool is_native_format(uint32_t sdl_pixel_format) {
    return sdl_pixel_format == SDL_PIXELFORMAT_RGB888 || sdl_pixel_format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

// Fetches the window's surface when it is new (first present, resize,
// full-screen toggle) and plans the picture for it, `whole` when it is to
// be drawn whole; false without one.
bool cpu_presenter::fit_surface(const picture& p, bool& whole) {
    if (p.width <= 0) return false;
    if (!surface_) {
        surface_ = SDL_GetWindowSurface(window_);
        if (!surface_ || surface_->w <= 0 || surface_->h <= 0) {
            surface_ = nullptr;
            return false;
        }
        scaled_.refit();
    }
    whole = scaled_.fit(p.width, p.height, surface_->w, surface_->h);
    if (whole) {
        scratch_.assign(static_cast<size_t>(scaled_.width()), 0);
        row_.assign(static_cast<size_t>(scaled_.target().w), 0);
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));   // the bars
    }
    return true;
}

// Image rows into the surface: each pixel repeated repeat_x() times across
// and each row repeat_y() times down, in the surface's own format. A
// surface of 0x00RRGGBB words is written in place; any other gets each
// row converted. An image row that samples the source where the row above
// it did (most do, when the picture is enlarged) is that row's copy.
void cpu_presenter::write_rows(screen::row_range image_rows) {
    const screen::sharp_scaler& scaler = scaled_.scaler();
    const screen::rect& t = scaled_.target();
    const int w = scaler.width(), rx = scaler.repeat_x(), ry = scaler.repeat_y();
    const bool native = is_native_format(surface_->format->format);
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    const int bytes = surface_->format->BytesPerPixel;
    const size_t line_bytes = static_cast<size_t>(t.w) * static_cast<size_t>(bytes);
    const auto& taps = scaler.taps_y();
    for (int r = image_rows.first; r < image_rows.last; ++r) {
        uint8_t* first = base + static_cast<ptrdiff_t>(t.y + r * ry) * surface_->pitch + t.x * bytes;
        if (r > image_rows.first && taps[static_cast<size_t>(r)] == taps[static_cast<size_t>(r - 1)]) {
            std::memcpy(first, first - surface_->pitch, line_bytes);
        } else {
            const uint32_t* from = scaler.image_row(r, scratch_.data());
            if (native) {
                screen::widen_row(from, w, rx, reinterpret_cast<uint32_t*>(first));
            } else {
                screen::widen_row(from, w, rx, row_.data());
                SDL_ConvertPixels(t.w, 1, SDL_PIXELFORMAT_RGB888, row_.data(), t.w * 4, surface_->format->format,
                                  first, surface_->pitch);
            }
        }
        for (int j = 1; j < ry; ++j) std::memcpy(first + static_cast<ptrdiff_t>(j) * surface_->pitch, first, line_bytes);
    }
}

bool cpu_presenter::present(const picture& p) {
    scaled_.changed(p.changed);
    bool whole = false;
    if (!fit_surface(p, whole)) return false;
    if (scaled_.pending().empty()) return false;
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    const screen::rect& t = scaled_.target();
    const int ry = scaled_.scaler().repeat_y();
    bands_.clear();
    scaled_.take(p.pixels, [&](screen::row_range rows) {
        write_rows(rows);
        bands_.push_back({t.x, t.y + rows.first * ry, t.w, (rows.last - rows.first) * ry});
    });
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    if (!whole && bands_.empty()) return false;
    const int failed = whole ? SDL_UpdateWindowSurface(window_)
                             : SDL_UpdateWindowSurfaceRects(window_, bands_.data(), static_cast<int>(bands_.size()));
    // A surface SDL has let go (the window was resized before its event
    // came) is fetched again and drawn whole next time.
    if (failed) surface_ = nullptr;
    return failed == 0;
}

}  // namespace window
