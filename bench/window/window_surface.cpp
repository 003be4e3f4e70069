// The least a program can do to show the advert's kind of picture the
// window's CPU way: an SDL2 window surface (SDL_HINT_FRAMEBUFFER_ACCELERATION
// "0"), a 320 x 200 picture shown 3 times enlarged, an 8-row band of it
// changing every frame, and only the rows showing that band written and
// handed to the window system, once a frame, paced by the monotonic clock.
// What the window program's CPU way costs is measured against this.
//
//   window_surface SECONDS RATE_HZ [WIDTH HEIGHT]
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame_clock.h"

namespace {

// The band's rows in the window: source rows 19 to 26 of 200, as the
// advert's banner, times the window's height over 200.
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
    const int w = argc > 4 ? std::atoi(argv[3]) : 960, h = argc > 4 ? std::atoi(argv[4]) : 720;
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_surface: %s\n", SDL_GetError());
        return 1;
    }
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
        draw_band(surface, frame, first, rows);
        const SDL_Rect band{0, first, surface->w, rows};
        SDL_UpdateWindowSurfaceRects(window, &band, 1);
    });
    if (!ran) return 0;
    SDL_Quit();
    return 0;
}
