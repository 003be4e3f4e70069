/*
 * Turns the argument words into one command_line value, reading from left to right. The first
 * error, help or version request ends the reading at once; otherwise options gather in the result,
 * and a repeated one overrides the earlier. The small parsers write their target only on success,
 * and every error goes through failed(), so the caller has just the action and the text to look
 * at.
 */
#include "hosts/window/command_line.h"

#include <charconv>
#include <string_view>

namespace window {

namespace {

bool parse_scale(std::string_view v, int& scale) {
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The end must be reached, so '4x' fails although from_chars reads the 4. Empty text, a
    // leading plus and a number too large for int fail as well.
    if (ec != std::errc{} || end != v.data() + v.size() || n < 1 || n > largest_scale) return false;
    scale = n;
    return true;
}

bool parse_present(std::string_view v, present_request& present) {
    if (v == "auto") present = present_request::automatic;
    else if (v == "gpu") present = present_request::gpu;
    else if (v == "cpu") present = present_request::cpu;
    else return false;
    return true;
}

command_line failed(std::string why) {
    // Starts from a fresh value, so options read before the error are dropped.
    command_line c;
    c.what = command_line::action::error;
    c.error = std::move(why) + " (see --help)";
    return c;
}

}  // namespace

command_line parse_command_line(std::span<const char* const> args) {
    command_line c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        const size_t eq = word.find('=');
        // Without '=', eq is npos and substr gives the whole word.
        const std::string_view name = word.substr(0, eq);
        const bool valued = name == "--scale" || name == "--present" || name == "--board";
        // Comes before the exact comparisons below, so '--fullscreen=yes' gets this message. An
        // unknown '--foo=1' gets it too, while '-x=1' goes on to the unknown option error.
        if (!valued && eq != std::string_view::npos && name.starts_with("--"))
            return failed("option '" + std::string(name) + "' takes no value");
        // Later words go unread: '--help --foo' shows the help, but '--foo --help' is an error.
        if (word == "-h" || word == "--help") {
            c.what = command_line::action::help;
            return c;
        }
        if (word == "--version") {
            c.what = command_line::action::version;
            return c;
        }
        if (word == "--fullscreen") {
            c.fullscreen = true;
            continue;
        }
        if (!valued) {
            if (word.starts_with("-")) return failed("unknown option '" + std::string(word) + "'");
            return failed("unexpected argument '" + std::string(word) + "'");
        }
        std::string_view value;
        if (eq != std::string_view::npos) {
            value = word.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it looks like, and the increment keeps it from being
            // read as an option: '--scale --fullscreen' fails as a bad number, not as a missing
            // value.
            value = args[++i];
        } else {
            return failed("option '" + std::string(name) + "' needs a value");
        }
        if (name == "--scale" && !parse_scale(value, c.scale))
            return failed("--scale takes a whole number from 1 to " + std::to_string(largest_scale) + ", not '" +
                          std::string(value) + "'");
        if (name == "--present" && !parse_present(value, c.present))
            return failed("--present takes auto, gpu or cpu, not '" + std::string(value) + "'");
        if (name == "--board") {
            // Reached by '--board=' or an empty argument; a missing value has already failed
            // above.
            if (value.empty()) return failed("--board takes a board's folder");
            c.board = std::string(value);
        }
    }
    return c;
}

// The range 1 to 16 is written out here, while the parser and its error message use largest_scale;
// the two must change together.
const char* usage_text() {
    return "Usage: vorlanmere [OPTION]...\n"
           "Plays the Vorlanmere BBS advert on an emulated VGA PC in a window.\n"
           "Press a key to end the banner, and another (or close the window) after the notice.\n"
           "\n"
           "  --fullscreen           start full screen (Alt+Enter or F11 toggles it)\n"
           "  --scale N              first window size N times 320 x 240 (1 to 16);\n"
           "                         the default is the largest that fits the desktop\n"
           "  --present=WAY          how pictures reach the screen: auto (the default),\n"
           "                         gpu (accelerated renderer, paced by vsync) or\n"
           "                         cpu (the window's surface, paced by the program's clock)\n"
           "  --board FOLDER         play the board of FOLDER (as vorlanmere-kit makes it)\n"
           "                         instead of the built-in one; it is checked first\n"
           "  -h, --help             show this help and exit\n"
           "      --version          show the version and exit\n"
           "\n"
           "Exit status: 0 at the end of the advert or when the window is closed, 1 when no\n"
           "window can be opened, 2 for a bad command line or a --board folder the advert\n"
           "cannot play, 128 + N after signal N.\n";
}

}  // namespace window
