// The host CPU a program's retrace polling costs: one frame of reading
// 3DAh until the retrace comes, about 14 000 reads of virtual time.
#include <benchmark/benchmark.h>

#include "pc/machine.h"
#include "pc/vga_timing.h"

namespace {

void poll_one_frame(benchmark::State& state) {
    pc::machine m;
    for (auto _ : state) {
        while (m.port_in(0x3DA) & 0x08) {
        }
        while (!(m.port_in(0x3DA) & 0x08)) {
        }
    }
    state.SetLabel("per frame of polling");
}
BENCHMARK(poll_one_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
