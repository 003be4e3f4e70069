// The CPU's share of drawing a frame in the window: the sharp scaling of a
// whole picture (a new screen, a resized window) and of a moving band (a
// banner step), at the window's usual sizes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "feature/screen/scaling_plan.h"
#include "feature/screen/sharp_scaler.h"

namespace {

struct setup {
    std::vector<uint32_t> source, image;
    screen::sharp_scaler scaler;
};

void prepare(setup& s, int src_w, int src_h, int out_w, int out_h) {
    s.source.resize(static_cast<size_t>(src_w) * src_h);
    uint32_t x = 1;
    for (auto& c : s.source) c = (x = x * 1664525u + 1013904223u) >> 8;
    s.scaler.prepare(src_w, src_h, screen::plan_scaling(src_w, src_h, out_w, out_h));
    s.image.resize(static_cast<size_t>(s.scaler.width()) * s.scaler.height());
    s.scaler.scale(s.source.data(), {0, src_h}, s.image.data());
}

// Arguments: source width, height, output width, height, first and last
// source rows that changed.
void BM_sharp_scaling(benchmark::State& state) {
    setup s;
    const auto arg = [&](int i) { return static_cast<int>(state.range(i)); };
    prepare(s, arg(0), arg(1), arg(2), arg(3));
    for (auto _ : state) {
        const auto rows = s.scaler.scale(s.source.data(), {arg(4), arg(5)}, s.image.data());
        benchmark::DoNotOptimize(rows);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_sharp_scaling)
    ->ArgNames({"src_w", "src_h", "out_w", "out_h", "from", "to"})
    ->Args({320, 200, 960, 720, 0, 200})      // a whole new picture
    ->Args({320, 200, 960, 720, 19, 27})      // a banner step
    ->Args({320, 200, 1920, 1080, 0, 200})    // full screen on a 1080-line monitor
    ->Args({320, 200, 1920, 1080, 19, 27})
    ->Args({320, 200, 2880, 2160, 0, 200})    // a high-DPI window
    ->Args({720, 400, 960, 720, 0, 400});     // the text screen
