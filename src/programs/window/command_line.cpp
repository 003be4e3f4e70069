/*
 * Builds one table of options whose apply functions write straight into a command_line, and uses
 * it both to parse the arguments and to print the help lines, so an option added to the table
 * shows up in both. parse_command_line runs the table through cli::parse and then copies the
 * outcome and the error text beside the values already stored. usage_text needs only the table's
 * texts.
 */
#include "programs/window/command_line.h"

#include <array>
#include <vector>

#include "feature/command_line/command_line.h"

namespace window {

namespace {

// Matched by position with way_requests: the index of the word found here picks the request there,
// so "cpu" at index 2 gives present_request::cpu. A new way goes into both arrays at the same
// place.
constexpr std::array<std::string_view, 3> ways{"auto", "gpu", "cpu"};
constexpr std::array<present_request, 3> way_requests{present_request::automatic, present_request::gpu,
                                                     present_request::cpu};

// The apply functions hold `c` by reference, so it must outlive the table.
std::vector<cli::option> options(window::command_line& c) {
    return {
        {.name = "fullscreen",
         .help = "start full screen (Alt+Enter or F11 toggles it)",
         .apply = [&c](std::string_view, std::string&) { return c.fullscreen = true; }},
        {.name = "scale",
         .value = "N",
         .help = "first window size N times 320 x 240 (1 to 16); the default is the largest that fits the desktop",
         .apply = [&c](std::string_view v, std::string& error) {
             // The range starts at 1, which leaves 0 to mean that no scale was asked for.
             return cli::whole_number("--scale", v, 1, largest_scale, c.scale, error);
         }},
        {.name = "present",
         .value = "WAY",
         .help = "how pictures reach the screen: auto (the default), gpu (accelerated renderer, paced by vsync) or "
                 "cpu (the window's surface, paced by the program's clock)",
         .apply = [&c](std::string_view v, std::string& error) {
             size_t way = 0;
             // An unknown word returns before the assignment, so c.present keeps what it had.
             if (!cli::one_of("--present", v, ways, way, error)) return false;
             c.present = way_requests[way];
             return true;
         }},
        {.name = "attract",
         .value = "SECONDS",
         .help = "for a screen waiting for callers: after SECONDS without a key the banner ends as after a key, "
                 "the notice holds as long, and the advert plays again, until the window is closed",
         .apply = [&c](std::string_view v, std::string& error) {
             return cli::whole_number("--attract", v, 1, longest_attract, c.attract, error);
         }},
        cli::path_option("board", "FOLDER",
                         "play the board of FOLDER (as vorlanmere-kit makes it) instead of the built-in one; it is "
                         "checked first",
                         c.board, "a board's folder"),
        cli::help_option(),
        cli::version_option(),
    };
}

}  // namespace

command_line parse_command_line(std::span<const char* const> args) {
    command_line c;
    // The table is a temporary that ends with this statement, so no reference to the local `c` is
    // left when it is returned.
    const cli::result r = cli::parse(options(c), args);
    c.what = r.what;
    c.error = r.error;
    return c;
}

std::string usage_text() {
    // Only gives the apply functions something to refer to; none of them is called here.
    window::command_line unused;
    return "Usage: vorlanmere [OPTION]...\n"
           "Plays the Vorlanmere BBS advert on an emulated VGA PC in a window.\n"
           "Press a key to end the banner, and another (or close the window) after the notice.\n"
           "F11 or Alt+Enter toggles full screen; F12 writes the screen as a PNG into the\n"
           "pictures folder.\n"
           "\n" +
           cli::option_lines(options(unused)) +
           "\n"
           "Exit status: 0 at the end of the advert or when the window is closed, 1 when no\n"
           "window can be opened, 2 for a bad command line or a --board folder the advert\n"
           "cannot play, 128 + N after signal N.\n";
}

}  // namespace window
