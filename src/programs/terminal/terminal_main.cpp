// vorlanmere-term's entry: the advert runs once on the terminal host
// (feature/advert_program/advert_program.h), and the terminal is given back.
#include "feature/advert_program/advert_program.h"
#include "programs/terminal/terminal_program.h"

int main(int argc, char** argv) {
    const int status = hosts::run_advert_program(argc, argv);
    terminal::close_terminal_program();
    return status;
}
