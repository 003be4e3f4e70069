/*
 * Wraps the steps of plain_run so that a host ending a run early comes back as a status instead of
 * an exception. By the time a catch body runs, unwinding has destroyed the hosting, so the host is
 * already detached.
 */
#include "feature/headless/run_program.h"

#include "feature/headless/plain_run.h"

namespace headless {

int run_program(pc::machine& pc, pc::host& h, void (*program)(), after_program after) {
    try {
        play_program(pc, h, program, after == after_program::return_to_dos);
    } catch (const pc::run_stopped& stop) {
        return stop.status;
    }
    return 0;
}

int run_on(pc::machine& pc, pc::host& h, pc::picoseconds how_long) {
    try {
        const hosting hosted(pc, h, false);
        pc.advance(how_long);
    } catch (const pc::run_stopped& stop) {
        return stop.status;
    }
    return 0;
}

int run_at_prompt(pc::machine& pc, pc::host& h, pc::command_prompt& prompt, pc::picoseconds how_long) {
    try {
        stay_at_prompt(pc, h, prompt, how_long);
    } catch (const pc::run_stopped& stop) {
        return stop.status;
    }
    return 0;
}

}  // namespace headless
