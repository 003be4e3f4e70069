// The advert's plain run, as every program that records it makes it: the
// program started from DOS's prompt, Enter pressed 8 s in, and when the
// program has returned DOS's prompt again, where DOS stays for the hold,
// 2 s, looking at the keyboard. The recorder's defaults, the kit's GIF
// and the kit page's GIF module are this run.
//
// Nothing here throws or catches: a host that ends a run early throws
// pc::run_stopped through these steps (the platform is unbound on the
// way), and a host that never does, as in a module built without
// exceptions, sees the whole run.
#pragma once

#include <cstdint>
#include <functional>

#include "feature/keys/bios_keys.h"
#include "pc/clock.h"
#include "pc/dos_screen.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace headless {

// A few seconds into the banner, which starts about 3.2 s into the run, so
// that the run shows the banner crossing the whole band and then the rest
// of the advert.
constexpr pc::picoseconds plain_key_time = 8 * pc::ps_per_s;
constexpr uint16_t plain_key = keys::enter_code;
constexpr pc::picoseconds plain_hold = 2 * pc::ps_per_s;

// `h` hosts `pc` while this lives, with the platform services bound to
// `pc` when `bind` says so; both are undone however the scope is left.
class hosting {
public:
    hosting(pc::machine& pc, pc::host& h, bool bind);
    ~hosting();
    hosting(const hosting&) = delete;
    hosting& operator=(const hosting&) = delete;

private:
    pc::machine& pc_;
    bool bound_;
};

// Runs `program` on `pc` with `h` as its host, as started from DOS's
// prompt; with `return_to_dos`, DOS then takes the screen back
// (pc::return_to_dos), else the screen stays as the program left it.
void play_program(pc::machine& pc, pc::host& h, void (*program)(), bool return_to_dos);

// DOS at `prompt` (shown already) for `how_long`, `h` the host: it looks
// at the keyboard every millisecond, when the host is asked for keys (a
// key test wait), and types what has come at the prompt.
void stay_at_prompt(pc::machine& pc, pc::host& h, pc::command_prompt& prompt, pc::picoseconds how_long);

// The run: `program` (the screen as it leaves it), then DOS's prompt shown
// with the keys left waiting read at it, `at_prompt` told, and DOS at the
// prompt for `hold`. The keys are the host's to give.
void run_plain(pc::machine& pc, pc::host& h, void (*program)(), pc::picoseconds hold,
               const std::function<void(const pc::machine&)>& at_prompt = {});

}  // namespace headless
