// The checks before a run, against the number of outputs: every --png-at
// is resolved once and looked up, so 2000 outputs cost four times what
// 500 do (the baseline), where comparing every pair cost sixteen times.
// Run: build/bench/recorder/recorder_checks_bench; the Big O line fits it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "feature/recording/output_checks.h"

namespace {

void checks_of_png_outputs(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("recorder-checks-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    recorder::options o;
    o.to = 2 * pc::ps_per_s;
    for (int64_t n = 0; n < state.range(0); ++n)
        o.pngs.push_back({pc::ps_per_s, (folder / ("shot" + std::to_string(n) + ".png")).string()});
    for (auto _ : state) {
        const std::string error = recorder::check_outputs(o);
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    std::filesystem::remove_all(folder);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(checks_of_png_outputs)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
