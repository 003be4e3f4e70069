// The millisecond wait's clock: channel 0 of the programmable interval
// timer, counting down at 1 193 182 Hz.
//
// The wait reads the count and adds up how far it has fallen, which needs
// mode 2 (the count falls by one per tick over the whole reload); in
// mode 3, which some BIOSes set, it falls by two and twice per reload. So
// the program sets mode 2 while it runs and mode 3 again at its end, with
// reload 0 both times: the 18.2 Hz clock tick is unchanged.
#pragma once

#include <cstdint>

void timer_start();
void timer_stop();
