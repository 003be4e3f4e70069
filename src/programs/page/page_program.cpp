/*
 * Runs the advert, returns the machine to DOS, then keeps virtual time advancing without end while
 * advert_over() answers true.
 */
#include "programs/page/page_program.h"

#include "advert/advert.h"
#include "pc/dos_screen.h"
#include "pc/machine.h"
#include "pc/platform_binding.h"

namespace web {

namespace {
bool over = false;
}  // namespace

void advert_then_prompt() {
    over = false;
    run_advert();
    pc::machine& pc = *pc::bound_machine();
    pc::return_to_dos(pc);
    over = true;
    for (;;) pc.advance(pc::ps_per_ms);
}

bool advert_over() { return over; }

}  // namespace web
