// vorlanmere-term's entry: the advert runs once on the terminal host.
//
// A run that ends early (a key after the end, a signal, a lost caller)
// unwinds out of the advert as pc::run_stopped with the exit status, so
// that the terminal is given back in order and main returns.
#include "advert/advert.h"
#include "display/platform.h"
#include "hosts/terminal/terminal_program.h"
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
    terminal::close_terminal_program();
    return status;
}
