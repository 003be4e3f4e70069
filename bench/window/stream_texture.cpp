// The least a program can do to show a 320 x 200 picture the way the
// window does: an SDL2 window with vsync, a streaming texture updated and
// drawn every frame at the emulated display's rate. What the window
// program costs is measured against this.
//
//   stream_texture SECONDS RATE_HZ
//
// RATE_HZ paces the frames by sleeping when presents do not wait (as on a
// virtual display); with working vsync at that rate the sleeps are nil.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frame_clock.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const double rate = argc > 2 ? std::atof(argv[2]) : 70.086;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "stream_texture: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("stream_texture", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 320, 200) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "stream_texture: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<uint32_t> pixels(320 * 200);
    const bool ran = bench::run_frames(seconds, rate, [&](uint64_t frame, double due) {
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i + frame) * 0x010101u;
        bench::sleep_until(due);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 320 * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    });
    if (!ran) return 0;
    SDL_Quit();
    return 0;
}
