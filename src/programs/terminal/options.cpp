/*
 * Turns the command line into an options value and builds the usage text from the same table, so
 * an option and its help stay together. The table's callbacks write straight into the options
 * object it was built for, and refuse a value by returning false with a message in `error`.
 * parse_options then adds the parser's own outcome to that object.
 */
#include "programs/terminal/options.h"

#include <array>
#include <vector>

#include "feature/command_line/command_line.h"

namespace terminal {

namespace {

// The two arrays are parallel: the index found in mode_names picks the entry of modes, so "256" at
// index 3 gives colours_256. A new mode goes at the same place in both, since a different order
// would still compile.
constexpr std::array<std::string_view, 6> mode_names{"auto", "sixel", "truecolor", "256", "16", "cp437"};
constexpr std::array<mode, 6> modes{mode::automatic, mode::sixel, mode::truecolor, mode::colours_256, mode::colours_16,
                                    mode::cp437};

// The callbacks keep a reference to `o`, so the object must outlive the table.
std::vector<cli::option> option_table(options& o) {
    return {
        {.name = "mode",
         .value = "MODE",
         .help = "how to draw: auto (the default: asks the terminal), sixel, truecolor (24-bit colour), 256, 16, "
                 "or cp437 (the classic 80 x 25 board terminal: code page 437, 16 colours)",
         .apply = [&o](std::string_view v, std::string& error) {
             size_t m = 0;
             if (!cli::one_of("--mode", v, mode_names, m, error)) return false;
             o.shown_as = modes[m];
             return true;
         }},
        {.name = "bps",
         .value = "N",
         .help = "the line's speed in bits per second (300 to 100000000, 0 for none), e.g. 33600: never more "
                 "sent than it carries; frames are dropped to keep time",
         .apply = [&o](std::string_view v, std::string& error) {
             int n = 0;
             if (!cli::whole_number("--bps", v, 0, 100'000'000, n, error)) return false;
             // The range check above lets 0 to 100000000 through; this closes the gap between
             // "none" and the slowest speed, so 299 is refused while 0 and 300 pass.
             if (n > 0 && n < 300) {
                 error = "--bps: '" + std::string(v) + "' is not a whole number from 300 to 100000000, or 0";
                 return false;
             }
             // The checks above leave no negative number for the cast. The flag is needed because
             // an explicit 0 looks the same as the field's default.
             o.bits_per_second = static_cast<uint32_t>(n);
             o.bps_given = true;
             return true;
         }},
        cli::path_option("door", "FILE",
                         "started by a board for a caller: FILE is its DOOR32.SYS (the line speed, and the caller's "
                         "connection)",
                         o.door, "a file"),
        {.name = "telnet",
         .help = "standard input and output are a caller's telnet connection (the other way a board runs a "
                 "door): the line is spoken as telnet, as for a DOOR32.SYS of comm type 2",
         .apply = [&o](std::string_view, std::string&) {
             o.telnet = true;
             return true;
         }},
        {.name = "idle",
         .value = "SECONDS",
         .help = "end the banner as a key would after SECONDS without a key (0 for never); a door's default is "
                 "90, otherwise never",
         .apply = [&o](std::string_view v, std::string& error) {
             // Stored directly in idle_limit: a given 0 (never) stays distinct from the default
             // -1, which leaves the choice to the kind of run. The upper bound is 86400, one day.
             return cli::whole_number("--idle", v, 0, largest_idle_limit, o.idle_limit, error);
         }},
        cli::path_option("board", "FOLDER",
                         "play the board of FOLDER (as vorlanmere-kit makes it) instead of the built-in one; it is "
                         "checked first",
                         o.board, "a board's folder"),
        cli::help_option(),
        cli::version_option(),
    };
}

}  // namespace

options parse_options(std::span<const char* const> args) {
    options o;
    // The table is a temporary that lives until the parse is over, and `o` outlives it. The
    // outcome and its message come back in the result, as the callbacks here set neither field.
    const cli::result r = cli::parse(option_table(o), args);
    o.what = r.what;
    o.error = r.error;
    return o;
}

std::string usage_text() {
    // The table needs an object to bind its callbacks to, even when only its help is wanted;
    // nothing reads this one afterwards.
    options unused;
    // The statuses follow terminal_host::check_exit and must change with it: an output error ends
    // with 1, a lost terminal or caller with 0, a signal with 128 + N, so SIGTERM (15) gives 143.
    // SIGHUP counts as the terminal having gone and gives 0.
    return "Usage: vorlanmere-term [OPTION]...\n"
           "Plays the Vorlanmere BBS advert on an emulated VGA PC in a terminal, in real\n"
           "time: the DOS screen and the closing notice as text, the picture in coloured\n"
           "half-block cells or sixels. Any key ends the banner, as on the PC.\n"
           "\n" +
           cli::option_lines(option_table(unused)) +
           "\n"
           "At the end one line on standard error says what was sent.\n"
           "Exit status: 0 at the end of the advert or when the terminal or the caller\n"
           "went away, 1 when the drop file or the caller's line cannot be used, 2 for a\n"
           "bad command line or a --board folder the advert cannot play, 128 + N after\n"
           "signal N.\n";
}

}  // namespace terminal
