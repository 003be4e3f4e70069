// The window program's entry: the advert runs once on the window host.
//
// A run that the user ends (the close button, the last key, a signal)
// unwinds out of the advert as pc::run_stopped with the exit status, so
// that the window, the presentation record and the terminal are closed in
// order and main returns.
#include "advert/advert.h"
#include "display/platform.h"
#include "hosts/window/window_program.h"
#include "pc/host.h"

int main(int argc, char** argv) {
    int status = 0;
    try {
        platform_start(argc, argv);
        run_advert();
        status = platform_exit();
    } catch (const pc::run_stopped& stop) {
        status = stop.status;
    }
    window::close_window_program();
    return status;
}
