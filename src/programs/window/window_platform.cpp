// The window program's start and end around the advert: the command line,
// the machine, the window on it and the terminal that receives the
// console's output.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "advert/advert.h"
#include "board/played_board.h"
#include "board_names.h"
#include "display/platform.h"
#include "feature/command_line/command_line.h"
#include "feature/names/program_names.h"
#include "feature/signals/exit_signals.h"
#include "feature/terminal_sink/terminal_sink.h"
#include "programs/window/command_line.h"
#include "programs/window/window_host.h"
#include "programs/window/window_program.h"
#include "pc/dos_screen.h"
#include "pc/machine.h"
#include "pc/platform_binding.h"

#ifndef VORLANMERE_VERSION
#define VORLANMERE_VERSION "unknown"
#endif

namespace {

// Everything the window program runs on, made by platform_start.
struct window_program {
    pc::machine pc{dos_program_name};
    window::window_host host{pc};
    hosts::terminal_sink terminal;
    bool closed = false;
    bool attract = false;   // --attract: the advert plays again and again
};

window_program* program = nullptr;

void finish_terminal() { program->terminal.finish(); }

[[noreturn]] void end_run(int status) { throw pc::run_stopped{status}; }

// A descriptor 0-2 that is closed would be taken by the next file opened
// (the X connection, the presentation record), and the notice written to
// standard output would go into it: each is kept open, on /dev/null.
void keep_standard_descriptors_open() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
}

window::command_line read_command_line(int argc, char** argv) {
    const auto c = window::parse_command_line(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
    switch (c.what) {
    case window::command_line::action::help:
        end_run(cli::answer(program_names::named("vorlanmere"), program_names::named(window::usage_text())));
    case window::command_line::action::version:
        end_run(cli::answer(program_names::named("vorlanmere"),
                            program_names::named("vorlanmere") + " " VORLANMERE_VERSION "\n"));
    case window::command_line::action::error:
        std::fputs(cli::refusal(program_names::named("vorlanmere"), c.error).c_str(), stderr);
        end_run(cli::refused_status);
    case window::command_line::action::run:
        break;
    }
    return c;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Two things the window system's start-up does that this program has no
// use for, which took a third of its time to the first frame (Debian's
// SDL 2.26 on X11), are left out where the user has not set them:
// - X's input method parses the locale's Compose table, thousands of
//   lines, to compose text from key sequences; the program takes keys,
//   never text. (Under Wayland the table is read by xkbcommon, which
//   takes no /dev/null for it: compose_table_for leaves it there.)
// - With no session bus to be found, D-Bus autolaunches one (a search of
//   the PATH for dbus-launch, which may leave a daemon running), only for
//   SDL to look on it for a screensaver service a new bus cannot have.
bool compose_file_is_ours = false;

void compose_table_for(const std::string& driver) {
    if (driver == "x11" && env("XCOMPOSEFILE").empty()) {
        setenv("XCOMPOSEFILE", "/dev/null", 1);
        compose_file_is_ours = true;
    } else if (driver != "x11" && compose_file_is_ours) {
        unsetenv("XCOMPOSEFILE");
        compose_file_is_ours = false;
    }
}

void skip_unused_window_system_start_up() {
    const std::string runtime = env("XDG_RUNTIME_DIR");
    if (env("DBUS_SESSION_BUS_ADDRESS").empty() && (runtime.empty() || access((runtime + "/bus").c_str(), F_OK) != 0))
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// Why a video driver could not start, naming the display it looked for
// (SDL says only "x11 not available").
std::string driver_failure(const std::string& name) {
    if (name == "x11") {
        const std::string display = env("DISPLAY");
        return display.empty() ? "x11: no X display (DISPLAY is not set)"
                               : "x11: cannot open the X display '" + display + "'";
    }
    if (name == "wayland") {
        const std::string display = env("WAYLAND_DISPLAY");
        return "wayland: cannot connect to the Wayland display '" + (display.empty() ? "wayland-0" : display) + "'";
    }
    return name + ": " + SDL_GetError();
}

// SDL's video drivers, tried in its order, but for those that show no
// window (offscreen, dummy), which count only when asked for by name in
// SDL_VIDEODRIVER: without a display the program says so rather than
// playing to nobody. Our choice overrides the environment (SDL otherwise
// lets an empty SDL_VIDEODRIVER mean "any driver", offscreen among them).
// Wayland is skipped when there is no runtime directory to find its
// socket in; its library would complain on standard error.
bool start_video(std::string& why) {
    const std::string asked = env("SDL_VIDEODRIVER");
    if (!asked.empty()) {
        compose_table_for(asked);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        why = SDL_GetError();
        return false;
    }
    const bool runtime = !env("XDG_RUNTIME_DIR").empty();
    why.clear();
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !runtime) continue;
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name.c_str(), SDL_HINT_OVERRIDE);
        compose_table_for(name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        why += (why.empty() ? "" : "; ") + driver_failure(name);
    }
    if (why.empty()) why = "no video driver";
    return false;
}

[[noreturn]] void no_window(const std::string& why) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", program_names::named("vorlanmere").c_str(), why.c_str());
    end_run(1);
}

// Under the leak checker: the window system unloads its GL driver when the
// window closes, and a leak report from inside an unloaded library names
// no library, so that the tests' suppressions by library could not match
// it. Every library loaded now is kept loaded to the end of the process.
void keep_libraries_for_leak_reports() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

namespace window {

void close_window_program() {
    keep_libraries_for_leak_reports();
    if (program && !program->closed) {
        program->closed = true;
        program->host.close();
    }
    SDL_Quit();
    if (program) finish_terminal();
}

}  // namespace window

void platform_start(int argc, char** argv) {
    // The answer to --help or --version goes to standard output as it is:
    // a closed one fails the answer, as in every other program.
    const window::command_line options = read_command_line(argc, argv);
    keep_standard_descriptors_open();
    // Before any window: a folder the advert cannot play is told of on
    // the terminal, as a bad command line is.
    if (!options.board.empty() &&
        !board::play_board_folder(options.board, program_names::named("vorlanmere").c_str(), stderr))
        end_run(2);
    signals::catch_exit_signals({.end_at_once_when_stuck = true});
    // The exit signals are ours (feature/signals/exit_signals.h), not SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    std::string error;
    skip_unused_window_system_start_up();
    if (!start_video(error)) no_window(error);

    static window_program the_program;
    program = &the_program;
    if (!program->host.open(options, error)) no_window(error);
    program->pc.set_console_sink(&program->terminal);
    program->pc.attach(&program->host);
    pc::bind_platform(&program->pc);
    program->attract = options.attract > 0;
    program->host.set_attract(options.attract);
    program->pc.start_program();
    program->host.run_started();
}

int platform_exit() {
    // The notice is the program's; the prompt below it is DOS's and stays
    // in the window, the terminal has a prompt of its own.
    program->pc.set_console_sink(nullptr);
    finish_terminal();
    pc::return_to_dos(program->pc);
    // With --attract the screen holds, and the program is run again from
    // DOS's prompt, until the window is closed (pc::run_stopped).
    while (program->attract) {
        program->host.hold_screen();
        pc::run_again(program->pc, dos_program_name);
        program->host.run_started();
        run_advert();
        pc::return_to_dos(program->pc);
    }
    program->host.show_until_key();
}
