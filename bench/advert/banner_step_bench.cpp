// One banner step beside the bare memory moves it is made of: 8 x 319
// byte moves in the scroll buffer, the band's background copied from the
// picture, the text composed over it, the band copied out. The step also
// pays the machine's frame-buffer write and the wait for the retrace.
#include <benchmark/benchmark.h>

#include <cstring>

#include "display/display.h"
#include "board_names.h"
#include "effects/banner.h"
#include "pc/machine.h"
#include "pc/platform_binding.h"

namespace {

void scroll_in_column_step(benchmark::State& state) {
    pc::machine machine{dos_program_name};
    pc::bind_platform(&machine);
    reset_banner();
    for (int r = 0; r < 8; ++r) glyph_rows[r] = static_cast<uint8_t>(0x5A ^ r);
    int bit = 0;
    for (auto _ : state) {
        scroll_in_column(static_cast<uint8_t>(0x80 >> bit));
        bit = (bit + 1) & 7;
    }
    pc::bind_platform(nullptr);
}
BENCHMARK(scroll_in_column_step);

uint8_t text[2560];
uint8_t composed[2560];
uint8_t screen[2560];

void bare_moves_of_a_step(benchmark::State& state) {
    for (int i = 0; i < 2560; i += 7) text[i] = 160;
    for (auto _ : state) {
        for (int r = 0; r < 8; ++r) std::memmove(text + 320 * r, text + 320 * r + 1, 319);
        std::memcpy(composed, picture + 6080, 2560);
        for (int i = 0; i < 2560; ++i) composed[i] = text[i] != 0 ? text[i] : composed[i];
        std::memcpy(screen, composed, 2560);
        benchmark::DoNotOptimize(screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bare_moves_of_a_step);

}  // namespace
