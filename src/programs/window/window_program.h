// The window program's start and end around the advert (window_main.cpp):
// platform_start reads the command line and opens the window on a new
// machine; the run ends at the end of the advert or by pc::run_stopped
// from the window host; close_window_program then closes everything in
// order, once.
#pragma once

namespace window {

void close_window_program();

}  // namespace window
