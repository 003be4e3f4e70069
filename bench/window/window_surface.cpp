// The least a program can do to show the advert's kind of picture the
// window's CPU way: an SDL2 window surface (SDL_HINT_FRAMEBUFFER_ACCELERATION
// "0"; under Wayland "1", SDL's stand-in), a 320 x 200 picture shown 3
// times enlarged, an 8-row band of it changing every frame, and only the rows showing that band written and
// handed to the window system, once a frame, paced by the monotonic clock.
// What the window program's CPU way costs is measured against this.
//
// With --eyes it also does what the advert's eye colours cost: every 8th
// frame the rows showing the faces' pupils (seven bands of 5 to 18 source
// rows, across the whole width) are written and handed over as well, as a
// palette step makes any program showing the picture do.
//
//   window_surface SECONDS RATE_HZ [WIDTH HEIGHT] [--eyes]
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "frame_clock.h"

namespace {

// The band's rows in the window: source rows 19 to 26 of 200, as the
// advert's banner, times the window's height over 200.
// The source rows the eye colours show on, as the advert's picture has them.
struct source_band {
    int first, last;
};
constexpr source_band eye_rows[] = {{10, 15}, {37, 42}, {66, 71}, {85, 102}, {124, 129}, {153, 158}, {182, 187}};

void draw_band(SDL_Surface* s, uint64_t frame, int first, int rows) {
    for (int y = first; y < first + rows; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) line[x] = static_cast<uint32_t>((x / 3 + frame) * 0x010203u) & 0xFFFFFFu;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const double rate = argc > 2 ? std::atof(argv[2]) : 70.086;
    const bool eyes = argc > 1 && std::strcmp(argv[argc - 1], "--eyes") == 0;
    const int sizes = argc - (eyes ? 1 : 0);
    const int w = sizes > 4 ? std::atoi(argv[3]) : 960, h = sizes > 4 ? std::atoi(argv[4]) : 720;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_surface: %s\n", SDL_GetError());
        return 1;
    }
    // The window system's own surface; under Wayland, which has none, SDL's
    // stand-in (a texture a renderer draws), as the window program's CPU way.
    const bool wayland = std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, wayland ? "1" : "0", SDL_HINT_OVERRIDE);
    SDL_Window* window = SDL_CreateWindow("window_surface", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) {
        std::fprintf(stderr, "window_surface: %s\n", surface ? "not a 32-bit surface" : SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, 0);
    SDL_UpdateWindowSurface(window);
    const int first = 19 * h / 200, rows = 8 * h / 200 + 1;
    const bool ran = bench::run_frames(seconds, rate, [&](uint64_t frame, double due) {
        bench::sleep_until(due);
        SDL_Rect bands[1 + std::size(eye_rows)];
        int n = 0;
        draw_band(surface, frame, first, rows);
        bands[n++] = {0, first, surface->w, rows};
        if (eyes && frame % 8 == 0) {
            for (const source_band& b : eye_rows) {
                const int top = b.first * h / 200, bottom = (b.last * h + 199) / 200;
                draw_band(surface, frame, top, bottom - top);
                bands[n++] = {0, top, surface->w, bottom - top};
            }
        }
        SDL_UpdateWindowSurfaceRects(window, bands, n);
    });
    if (!ran) return 0;
    SDL_Quit();
    return 0;
}
