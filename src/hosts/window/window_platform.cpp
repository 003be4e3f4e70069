// The window program's start and end around the advert: the machine, the
// window on it and the terminal that receives the console's output.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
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

// SDL's video drivers, tried in its order, but for those that show no
// window (offscreen, dummy), which count only when asked for by name in
// SDL_VIDEODRIVER: without a display the program says so rather than
// playing to nobody. Wayland is skipped when there is no runtime directory
// to find its socket in; its library would complain on standard error.
bool start_video(std::string& why) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        why = SDL_GetError();
        return false;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    why.clear();
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !(runtime && *runtime)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        why += (why.empty() ? "" : "; ") + name + ": " + SDL_GetError();
    }
    if (why.empty()) why = "no video driver";
    return false;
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
    std::string error;
    if (!start_video(error)) no_window(error.c_str());

    static pc::machine pc;
    static window::window_host window_host(pc);
    static hosts::terminal_sink sink;
    machine = &pc;
    host = &window_host;
    terminal = &sink;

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
