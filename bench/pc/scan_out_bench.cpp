// Mode-13h scan-out against the plainest loop that could do its job: a
// 64 000-entry lookup through a ready-made 256-entry table.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "pc/machine.h"
#include "pc/scan_out.h"

namespace {

// Seven is odd, so the first 256 pixels of a row take all 256 colour values; i / 320 shifts each
// row by one more: pixel 320 gets 2241 & 255 = 193.
void fill_with_pattern(pc::machine& m) {
    m.set_video_mode(0x13);
    for (int i = 0; i < 64000; ++i) m.graphics_memory()[i] = static_cast<uint8_t>(i * 7 + i / 320);
}

void scan_out_13h(benchmark::State& state) {
    pc::machine m;
    fill_with_pattern(m);
    std::vector<pc::rgb32> pixels(64000);
    for (auto _ : state) {
        // The pc:: is needed: unqualified, the name would mean this benchmark function.
        pc::scan_out_13h(m, pixels);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64000);
}
BENCHMARK(scan_out_13h);

void plain_table_lookup(benchmark::State& state) {
    pc::machine m;
    fill_with_pattern(m);
    // Built once, outside the timed loop, so the baseline leaves out the cost of converting the
    // palette.
    const std::array<pc::rgb32, 256> table = pc::dac_to_rgb(m);
    std::vector<pc::rgb32> pixels(64000);
    const uint8_t* memory = m.graphics_memory().data();
    for (auto _ : state) {
        for (int i = 0; i < 64000; ++i) pixels[i] = table[memory[i]];
        // With the clobber below, this makes the compiler store the pixels on every pass.
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64000);
}
BENCHMARK(plain_table_lookup);

}  // namespace
