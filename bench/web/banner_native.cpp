// The banner on the native PC, timed: the page's program on the headless
// host at full speed from 4 s to 64 s of virtual time, all banner (the
// reveal ends at 3.3 s and no key comes). Prints the banner steps in the
// span and the real seconds they took; banner_step.mjs runs the same span
// in the WebAssembly module and compares.
#include <chrono>
#include <cstdio>

#include "feature/headless/headless_host.h"
#include "board_names.h"
#include "programs/page/page_program.h"
#include "pc/machine.h"

int main() {
    using clock = std::chrono::steady_clock;
    constexpr pc::picoseconds from = 4 * pc::ps_per_s, to = 64 * pc::ps_per_s;
    headless::headless_host host;
    clock::time_point start;
    bool timing = false;
    unsigned steps = 0;
    double seconds = 0;
    host.on_event = [&](const pc::machine&, const pc::machine_event& e) {
        if (timing && e.kind == pc::event_kind::frame_buffer_write && e.value == 6080 && e.count == 2560) ++steps;
    };
    host.on_frame = [&](const pc::machine& m, uint64_t) {
        if (!timing && m.now() >= from) timing = true, start = clock::now();
        if (m.now() >= to) {
            seconds = std::chrono::duration<double>(clock::now() - start).count();
            throw pc::run_stopped{0};
        }
    };
    pc::machine machine{dos_program_name};
    headless::run_program(machine, host, web::advert_then_prompt);
    std::printf("{\"steps\":%u,\"seconds\":%.9f}\n", steps, seconds);
    return 0;
}
