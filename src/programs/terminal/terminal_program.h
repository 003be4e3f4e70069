// vorlanmere-term's start and end around the advert (terminal_main.cpp):
// platform_start reads the command line, takes the terminal and puts a
// new machine on it; the run ends at the end of the advert or by
// pc::run_stopped from the terminal host; close_terminal_program then
// gives the terminal back and says what was sent, once.
#pragma once

namespace terminal {

void close_terminal_program();

}  // namespace terminal
