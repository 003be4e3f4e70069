// Text-mode scan-out of a full 80 x 25 screen: every cell a different
// glyph and attribute, with blinking cells and the cursor, as a host does
// it once per presented frame (70 a second at most).
#include <benchmark/benchmark.h>

#include <memory>

#include "pc/machine.h"
#include "pc/scan_out.h"

namespace {

void fill_screen(pc::machine& m) {
    m.set_video_mode(0x03);
    for (int cell = 0; cell < 80 * 25; ++cell) {
        m.text_memory()[2 * cell] = static_cast<uint8_t>(cell * 7);
        m.text_memory()[2 * cell + 1] = static_cast<uint8_t>(cell * 13 + cell / 80);
    }
    m.set_cursor(12, 40);
}

void scan_out_text(benchmark::State& state) {
    pc::machine m;
    fill_screen(m);
    auto image = std::make_unique<pc::screen_image>();
    uint64_t frame = 0;
    for (auto _ : state) {
        pc::scan_out(m, frame++, *image);
        benchmark::DoNotOptimize(image->pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pc::text_width * pc::text_height);
}
BENCHMARK(scan_out_text)->Unit(benchmark::kMicrosecond);

}  // namespace
