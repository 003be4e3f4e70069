// Recording the default run of the advert, as a multiple of real time:
// x_real_time is seconds of the advert recorded per second of wall-clock
// time (the goal for the GIF is at least 50).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "feature/recording/key_names.h"
#include "feature/recording/options.h"
#include "feature/recording/recording.h"

namespace {

void record_default_run(benchmark::State& state, const char* output, int scale) {
    recorder::options o;
    o.keys.push_back({recorder::default_key_time, recorder::default_key});
    o.progress = recorder::progress_mode::never;
    o.size.scale = scale;
    const std::string path = "/tmp/recorder-bench-" + std::to_string(getpid()) + "." + output;
    if (std::string(output) == "gif") o.gif = path;
    else if (std::string(output) == "y4m") o.y4m = path;
    else o.timeline = path;
    double seconds = 0;
    for (auto _ : state) {
        const recorder::recording_result r = recorder::record(o);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        seconds = static_cast<double>(r.length) / 1e12;
    }
    std::remove(path.c_str());
    state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["advert_s"] = seconds;
}

void default_run_to_gif(benchmark::State& state) { record_default_run(state, "gif", static_cast<int>(state.range(0))); }
void default_run_to_y4m(benchmark::State& state) { record_default_run(state, "y4m", 2); }
void default_run_timeline_only(benchmark::State& state) { record_default_run(state, "jsonl", 2); }

BENCHMARK(default_run_to_gif)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(default_run_to_y4m)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(default_run_timeline_only)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
