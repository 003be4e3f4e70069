/*
 * Attaches a host to the machine for a limited scope and plays a program or the DOS prompt within
 * it. run_plain chains the two: the hosting in play_program ends before the prompt is shown, and
 * stay_at_prompt attaches the host afresh for the hold.
 */
#include "feature/headless/plain_run.h"

#include <algorithm>

#include "pc/platform_binding.h"

namespace headless {

hosting::hosting(pc::machine& pc, pc::host& h, bool bind) : pc_(pc), bound_(bind) {
    pc_.attach(&h);
    if (bound_) pc::bind_platform(&pc_);
}

hosting::~hosting() {
    if (bound_) pc::bind_platform(nullptr);
    pc_.attach(nullptr);
}

void play_program(pc::machine& pc, pc::host& h, void (*program)(), bool return_to_dos) {
    const hosting hosted(pc, h, true);
    pc.start_program();
    program();
    if (return_to_dos) pc::return_to_dos(pc);
}

void stay_at_prompt(pc::machine& pc, pc::host& h, pc::command_prompt& prompt, pc::picoseconds how_long) {
    const hosting hosted(pc, h, false);
    const pc::picoseconds end = pc.now() + how_long;
    while (pc.now() < end) {
        // The last step is cut to what is left: 2.5 ms is asked for as 1, 1 and 0.5.
        pc.advance(std::min(end - pc.now(), pc::ps_per_ms));
        // The host gets to deliver its keys first, so the prompt can type them in the same step.
        h.waiting(pc, pc::wait_kind::key_test);
        prompt.read_waiting_keys(pc);
    }
}

// DOS shows its prompt with no host attached, as it does between the
// program's return and the hold in every run.
void run_plain(pc::machine& pc, pc::host& h, void (*program)(), pc::picoseconds hold,
               const std::function<void(const pc::machine&)>& at_prompt) {
    play_program(pc, h, program, false);
    pc::command_prompt prompt;
    prompt.show(pc);
    prompt.read_waiting_keys(pc);
    if (at_prompt) at_prompt(pc);
    stay_at_prompt(pc, h, prompt, hold);
}

}  // namespace headless
