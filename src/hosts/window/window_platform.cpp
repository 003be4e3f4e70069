// The window program's start and end around the advert: the machine, the
// window on it and the terminal that receives the console's output.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "display/platform.h"
#include "hosts/terminal_sink.h"
#include "hosts/window/exit_signals.h"
#include "hosts/window/window_host.h"
#include "pc/dos_screen.h"
#include "pc/machine.h"
#include "pc/platform_binding.h"

namespace {

pc::machine* machine = nullptr;
window::window_host* host = nullptr;
hosts::terminal_sink* terminal = nullptr;

void finish_terminal() {
    if (terminal) terminal->finish();
}

[[noreturn]] void no_window(const char* why) {
    std::fprintf(stderr, "vorlanmere: cannot open a window: %s\n", why);
    SDL_Quit();
    std::exit(1);
}

}  // namespace

void platform_start(int, char**) {
    window::catch_exit_signals();
    // The exit signals are ours (exit_signals.h), not SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) no_window(SDL_GetError());

    static pc::machine pc;
    static window::window_host window_host(pc);
    static hosts::terminal_sink sink;
    machine = &pc;
    host = &window_host;
    terminal = &sink;

    std::string error;
    if (!window_host.open(error)) no_window(error.c_str());
    window_host.at_quit = finish_terminal;
    pc.set_console_sink(&sink);
    pc.attach(&window_host);
    pc::bind_platform(&pc);
    pc.start_program();
}

int platform_exit() {
    // The notice is the program's; the prompt below it is DOS's and stays
    // in the window, the terminal has a prompt of its own.
    machine->set_console_sink(nullptr);
    finish_terminal();
    pc::return_to_dos(*machine);
    host->show_until_key();
}
