// The run of a program that plays the advert once over the platform it
// defines (display/platform.h): the window's, the terminal's.
//
// A run that ends early (the close button, a key after the end, a signal,
// a lost caller) unwinds out of the advert as pc::run_stopped with the
// exit status, so that the program closes what it opened in order and
// main returns.
#pragma once

#include "advert/advert.h"
#include "display/platform.h"
#include "pc/host.h"

namespace hosts {

// Starts the platform, runs the advert and ends the platform; the exit
// status.
inline int run_advert_program(int argc, char** argv) {
    try {
        platform_start(argc, argv);
        run_advert();
        return platform_exit();
    } catch (const pc::run_stopped& stop) {
        return stop.status;
    }
}

}  // namespace hosts
