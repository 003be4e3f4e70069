// The shipped program does nothing at the platform's observation points.
#include "dos/events.h"

void event_program_start() {}
void event_key_test() {}
void event_mode_set(uint8_t) {}
void event_program_end() {}
