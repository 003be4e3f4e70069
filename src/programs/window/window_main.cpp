// The window program's entry: the advert runs once on the window host
// (feature/advert_program/advert_program.h), and the window, the presentation record and
// the terminal are closed in order.
#include "feature/advert_program/advert_program.h"
#include "programs/window/window_program.h"

int main(int argc, char** argv) {
    const int status = hosts::run_advert_program(argc, argv);
    window::close_window_program();
    return status;
}
