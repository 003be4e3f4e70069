#include "feature/headless/run_program.h"

#include <algorithm>

#include "pc/dos_screen.h"
#include "pc/platform_binding.h"

namespace headless {

int run_program(pc::machine& pc, pc::host& h, void (*program)(), after_program after) {
    pc.attach(&h);
    pc::bind_platform(&pc);
    pc.start_program();
    int status = 0;
    bool ended = true;
    try {
        program();
    } catch (const pc::run_stopped& stop) {
        status = stop.status;
        ended = false;
    }
    if (ended && after == after_program::return_to_dos) pc::return_to_dos(pc);
    pc::bind_platform(nullptr);
    pc.attach(nullptr);
    return status;
}

int run_on(pc::machine& pc, pc::host& h, pc::picoseconds how_long) {
    pc.attach(&h);
    int status = 0;
    try {
        pc.advance(how_long);
    } catch (const pc::run_stopped& stop) {
        status = stop.status;
    }
    pc.attach(nullptr);
    return status;
}

int run_at_prompt(pc::machine& pc, pc::host& h, pc::command_prompt& prompt, pc::picoseconds how_long) {
    pc.attach(&h);
    int status = 0;
    try {
        const pc::picoseconds end = pc.now() + how_long;
        while (pc.now() < end) {
            pc.advance(std::min(end - pc.now(), pc::ps_per_ms));
            h.waiting(pc, pc::wait_kind::key_test);
            prompt.read_waiting_keys(pc);
        }
    } catch (const pc::run_stopped& stop) {
        status = stop.status;
    }
    pc.attach(nullptr);
    return status;
}

}  // namespace headless
