// Vertical retrace: bit 3 of input status register 1 (3DAh) is set while
// the beam returns to the top. A retrace already under way counts, so two
// palette steps that are quick enough may share one retrace.
#include "display/display.h"
#include "display/platform.h"

void wait_vertical_retrace() {
    while ((port_in(0x3DA) & 8) == 0) {
    }
}
