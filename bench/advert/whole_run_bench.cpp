// A whole advert on the headless host: the DOS screen's fade, the reveal,
// a minute of banner, the fade to black and the closing notice. The
// counter x_real_time is virtual seconds run per second of wall-clock time
// (UseRealTime: the rate is taken over real time, not the CPU time of the
// benchmark's thread).
#include <benchmark/benchmark.h>

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "pc/machine.h"

namespace {

void whole_run_with_a_minute_of_banner(benchmark::State& state) {
    double virtual_seconds = 0;
    for (auto _ : state) {
        pc::machine machine{dos_program_name};
        headless::headless_host host;
        // The reveal is over some 3.2 s in.
        host.key_at(63'200 * pc::ps_per_ms, 0x1C0D);
        headless::run_program(machine, host, run_advert);
        virtual_seconds += static_cast<double>(machine.now()) / static_cast<double>(pc::ps_per_s);
    }
    state.counters["x_real_time"] = benchmark::Counter(virtual_seconds, benchmark::Counter::kIsRate);
    state.counters["virtual_s"] = virtual_seconds / static_cast<double>(state.iterations());
}
BENCHMARK(whole_run_with_a_minute_of_banner)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
