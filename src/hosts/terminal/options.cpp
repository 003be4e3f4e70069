/*
 * Turns the command line into an options value. Arguments are read from left to right, and the
 * first error, --help or --version ends the reading, so whatever follows goes unseen.
 */
#include "hosts/terminal/options.h"

namespace terminal {

namespace {

bool whole_number(const std::string& s, uint32_t high, uint32_t& value) {
    // Ten digits cannot overflow the 64-bit sum, and the limit is tested before narrowing, or
    // 4294967296 would turn into 0. On failure value stays as it was.
    if (s.empty() || s.size() > 10) return false;
    uint64_t v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v > high) return false;
    value = static_cast<uint32_t>(v);
    return true;
}

// Starts from fresh options, so nothing parsed before the error is handed on.
options failed(std::string message) {
    options o;
    o.what = options::action::error;
    o.error = std::move(message);
    return o;
}

}  // namespace

options parse_options(std::span<const char* const> args) {
    options o;
    bool mode_given = false, door_given = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool has_value = false;
        // Splits --bps=33600 at the first '=', so a file name may hold further ones. An empty
        // value, as in --door=, still counts as given.
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            value = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
            has_value = true;
        }
        // Moves i on past a value that stands in its own argument, so the loop does not read it as
        // an option. The next argument is taken whatever it looks like: after --door, --help is a
        // file name.
        const auto take_value = [&]() {
            if (has_value) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            o.what = options::action::help;
            return o;
        }
        if (arg == "--version") {
            o.what = options::action::version;
            return o;
        }
        if (arg == "--mode") {
            if (!take_value()) return failed("--mode needs a value");
            if (mode_given) return failed("--mode is given twice");
            if (!mode_from_name(value, o.shown_as))
                return failed("--mode '" + value + "': auto, sixel, truecolor, 256, 16 or cp437");
            mode_given = true;
        } else if (arg == "--bps") {
            if (!take_value()) return failed("--bps needs a value");
            if (o.bps_given) return failed("--bps is given twice");
            // 0 passes, as the lower limit applies only to other values: 299 is refused, 300
            // taken.
            if (!whole_number(value, 100'000'000, o.bits_per_second) || (o.bits_per_second && o.bits_per_second < 300))
                return failed("--bps '" + value + "': a line speed from 300 to 100000000 bits per second, or 0");
            o.bps_given = true;
        } else if (arg == "--door") {
            if (!take_value()) return failed("--door needs a file");
            if (door_given) return failed("--door is given twice");
            // Reached with --door= or with an empty argument after --door.
            if (value.empty()) return failed("--door needs a file");
            o.door = value;
            door_given = true;
        } else {
            // Quotes the argument as typed, as arg may have lost its '=' part.
            return failed("unknown option '" + std::string(args[i]) + "'");
        }
    }
    return o;
}

const char* usage_text() {
    return R"(Usage: vorlanmere-term [OPTION]...
The Vorlanmere board's advert in a terminal: the DOS screen and the closing
notice as text, the picture and its banner in coloured half-block cells, in
real time. Any key ends the banner, as on the PC.

  --mode MODE    how to draw: auto (the default: asks the terminal), sixel,
                 truecolor (24-bit colour), 256, 16, or cp437 (the classic
                 80 x 25 board terminal: code page 437, 16 colours)
  --bps N        the line's speed in bits per second (e.g. 33600): never
                 more sent than it carries; frames are dropped to keep time
  --door FILE    started by a board for a caller: FILE is its DOOR32.SYS
                 (the line speed, and the caller's terminal where given)
  --help         show this help and exit
  --version      show the version and exit

At the end the program says on standard error what it sent.
)";
}

}  // namespace terminal
