/*
 * Turns the recorder's command line into an options value or an error text, and prints the usage
 * from the same option table. Each table entry carries a closure that writes straight into a
 * parser object, so that object has to outlive the table. Parsing first applies the options one by
 * one; only when a run is asked for are they then checked against each other, given the default
 * key press and sorted by time. A closure reports failure by returning false with the error text
 * filled in.
 */
#include "feature/recording/command_line.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "feature/command_line/command_line.h"
#include "feature/recording/decimal_time.h"
#include "feature/recording/key_names.h"
#include "feature/recording/output_checks.h"

namespace recorder {

namespace {

// Holds the options being filled in and two facts needed only while parsing: whether a key time
// was given and whether keys were refused. They stay apart from the key list so that the final
// check can tell a contradiction from a plain default.
struct parser {
    options values;
    bool keys_given = false;
    bool no_key = false;
};

// Leaves out untouched on failure. parse_seconds alone decides what is accepted; everything after
// it only picks the message that best explains the refusal.
bool parse_time(std::string_view option, std::string_view text, pc::picoseconds& out, std::string& error) {
    if (const auto t = parse_seconds(text)) {
        out = *t;
        return true;
    }
    const std::string named = std::string(option) + ": ";
    std::string quoted = "'";
    quoted.append(text).append("'");
    // Digits with at most one point and at least one digit: "1.2.3" and "." fail this and are
    // reported as not being a time.
    const bool numeric = text.find_first_not_of("0123456789.") == std::string_view::npos &&
                         std::count(text.begin(), text.end(), '.') <= 1 && text.find_first_of("0123456789") != std::string_view::npos;
    const size_t point = text.find('.');
    // The minus sign is tested first, since it makes the text non-numeric and "-1" would otherwise
    // get the vague last message. Numeric text with 12 decimals or fewer falls through to the
    // message about the limit.
    if (!text.empty() && text[0] == '-') error = named + "a time cannot be negative: " + quoted;
    else if (numeric && point != std::string_view::npos && text.size() - point - 1 > 12)
        error = named + quoted + " has more than 12 decimals";
    else if (numeric) error = named + quoted + " is beyond the limit of 600 seconds";
    else error = named + quoted + " is not a time in seconds (such as 2.5)";
    return false;
}

// Without an equals sign the position is npos, so the whole text is taken as the time and the
// default key stays. With one, "2.5=F1" splits into the time 2.5 and the key F1.
bool parse_key_at(parser& p, std::string_view text, std::string& error) {
    const size_t equals = text.find('=');
    key_request key;
    if (!parse_time("--key-at", text.substr(0, equals), key.at, error)) return false;
    key.code = default_key;
    if (equals != std::string_view::npos) {
        // The split is at the first equals sign, so in "3==" the key text is "=" itself.
        const auto code = parse_key(text.substr(equals + 1));
        if (!code) {
            error = "--key-at: '" + std::string(text.substr(equals + 1)) +
                    "' is not a key (a name such as Enter or F1, one character, or a code such as 0x3B00)";
            return false;
        }
        key.code = *code;
    }
    // Set only once both time and key have been accepted, and read later to decide whether the
    // default key press is added.
    p.keys_given = true;
    p.values.keys.push_back(key);
    return true;
}

// Both halves are required here, unlike for a key. The first equals sign splits, so "2=a=b.png"
// names the file a=b.png.
bool parse_png_at(parser& p, std::string_view text, std::string& error) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals + 1 == text.size()) {
        error = "--png-at: '" + std::string(text) + "' needs the form SECONDS=FILE";
        return false;
    }
    png_request png;
    if (!parse_time("--png-at", text.substr(0, equals), png.at, error)) return false;
    png.path = std::string(text.substr(equals + 1));
    // Standard output is refused here for stills; the GIF's own refusal waits for the final check.
    if (png.path == "-") {
        error = "--png-at: a PNG cannot go to standard output";
        return false;
    }
    p.values.pngs.push_back(png);
    return true;
}

// An option that names a file.
cli::option file_option(std::string_view name, std::string_view value, std::string_view help, std::string& out) {
    return cli::path_option(name, value, help, out, "a file name");
}

// The closure keeps a reference to out, which must therefore live until parsing is over, and a
// view of name, which the table passes as a string literal.
cli::option time_option(std::string_view name, std::string_view help, pc::picoseconds& out) {
    return {.name = name, .value = "SECONDS", .help = help,
            .apply = [name, &out](std::string_view v, std::string& error) {
                return parse_time("--" + std::string(name), v, out, error);
            }};
}

cli::option number_option(std::string_view name, std::string_view help, int low, int high, int& out) {
    return {.name = name, .value = "N", .help = help,
            .apply = [name, low, high, &out](std::string_view v, std::string& error) {
                // The bounds low and high travel with the option, and the dashes are added only
                // for the error text, as the table stores bare names.
                return cli::whole_number("--" + std::string(name), v, low, high, out, error);
            }};
}

// A switch that sets `out` to `to`.
template <class T>
cli::option switch_option(std::string_view name, std::string_view help, T& out, T to, std::string_view shares = {}) {
    // The value to is copied into the closure, so two switches can set one field to opposite
    // values, as aspect and no-aspect do.
    return {.name = name, .help = help, .shares = shares, .apply = [&out, to](std::string_view, std::string&) {
                out = to;
                return true;
            }};
}

// `o` with a heading printed above it in the usage.
cli::option under(std::string_view heading, cli::option o) {
    o.heading = heading;
    return o;
}

// Every option, once, in the order the usage lists them.
std::vector<cli::option> option_table(parser& p) {
    // The entries bind to fields of p, so the table must not be used after p is gone or its values
    // have been moved out.
    options& o = p.values;
    return {
        under("Outputs (at least one):", file_option("gif", "FILE", "the run as a looping animated GIF", o.gif)),
        file_option("y4m", "FILE",
                    "the run as a YUV4MPEG2 video stream; - for standard output, as in:\n"
                    "vorlanmere-record --y4m - | ffmpeg -i - advert.mp4",
                    o.y4m),
        file_option("frames", "DIR|PATTERN",
                    "every frame as a PNG: DIR/frame-000000.png, ... or a pattern with one %d, such as "
                    "shots/%04d.png; a missing DIR (one level) is made",
                    o.frames),
        {.name = "png-at", .value = "SECONDS=FILE", .help = "the screen at that time as a PNG (repeatable)",
         .repeatable = true,
         .apply = [&p](std::string_view v, std::string& error) { return parse_png_at(p, v, error); }},
        file_option("timeline", "FILE", "what the program did, as JSON lines; - for standard output", o.timeline),

        {.name = "key-at", .value = "SECONDS[=KEY]",
         .help = "press KEY at that virtual time (repeatable); KEY is Enter (the default), Esc, Space, Tab, "
                 "Backspace, F1..F12, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Ctrl+Break, one "
                 "character, or a key word such as 0x3B00.\nWithout --key-at, Enter is pressed at 8 s.",
         .heading = "The run:", .repeatable = true,
         .apply = [&p](std::string_view v, std::string& error) { return parse_key_at(p, v, error); }},
        switch_option("no-key", "press no key (the banner runs until --to)", p.no_key, true),
        time_option("from", "start the GIF, video and frames at this time (default 0)", o.from),
        {.name = "to", .value = "SECONDS",
         .help = "end the run at this time (default: when the advert has ended and the hold is over; at most 600 s)",
         .apply = [&o](std::string_view v, std::string& error) {
             // The end time is optional, and its absence means that the run ends by itself. A
             // local takes the parsed time so that the option is set only on success, which is why
             // the plain time helper does not serve here.
             pc::picoseconds t = 0;
             if (!parse_time("--to", v, t, error)) return false;
             o.to = t;
             return true;
         }},
        time_option("hold", "keep recording the final screen this long after the advert ends (default 2)", o.hold),
        cli::path_option("board", "FOLDER",
                         "play the board of FOLDER (picture.png, banner.txt, notice.txt, board.txt, as vorlanmere-kit "
                         "makes it) instead of the built-in one; it is checked first",
                         o.board, "a board's folder"),

        under("Pictures:", number_option("scale", "320*N pixels wide, 1 to 8 (default 2)", 1, 8, o.size.scale)),
        switch_option("aspect", "4:3 pictures, 240*N high (the default: 640x480)", o.size.four_by_three, true),
        switch_option("no-aspect", "the mode's own pixels, 200*N high (640x400)", o.size.four_by_three, false,
                      "aspect"),
        number_option("gif-min-delay",
                      "shortest GIF frame in hundredths, 1 to 100 (default 2: browsers slow frames of 1 hundredth "
                      "down to 10)",
                      1, 100, o.gif_minimum_delay),
        number_option("loop", "the GIF plays N times, 0 for ever (default 0)", 0, 65536, o.gif_plays),

        under("Other:", switch_option("progress",
                                      "progress and a summary on standard error (default: when it is a terminal)",
                                      o.progress, progress_mode::always)),
        switch_option("no-progress", "no progress and no summary", o.progress, progress_mode::never, "progress"),
        cli::help_option(),
        cli::version_option(),
    };
}

// Expects error to be empty on entry, because any text found in it after the chain counts as a
// failure. Only the first conflict found is reported.
bool check_all(parser& p, std::string& error) {
    options& o = p.values;
    if (!o.any_output())
        error = "nothing to record: give at least one of --gif, --y4m, --frames, --png-at, --timeline";
    else if (o.to && *o.to <= o.from) error = "--to must come after --from";
    else if (o.y4m == "-" && o.timeline == "-") error = "--y4m and --timeline cannot both go to standard output";
    else if (o.gif == "-") error = "--gif: the GIF cannot go to standard output";
    else if (p.no_key && p.keys_given) error = "--no-key and --key-at contradict each other";
    if (!error.empty()) return false;
    // The default press is added only when keys were neither given nor refused, and default_key
    // records that it was not the user's choice.
    if (!p.keys_given && !p.no_key) {
        o.keys.push_back({default_key_time, default_key});
        o.default_key = true;
    }
    // Keys may be given in any order. The stable sort keeps presses at the same time in the order
    // typed: 3=B, 1=A, 3=C becomes A, B, C.
    std::stable_sort(o.keys.begin(), o.keys.end(),
                     [](const key_request& a, const key_request& b) { return a.at < b.at; });
    // Runs last, when error is known to be empty, so the assignment overwrites no earlier message.
    error = check_outputs(o);
    return error.empty();
}

}  // namespace

parsed_options parse_options(int argc, const char* const* argv) {
    parser p;
    // The program's own name is skipped, and an argc of 0 gives an empty list. The table is a
    // temporary that is gone after this statement, before the values are moved out below.
    const cli::result r =
        cli::parse(option_table(p), std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
    std::string error = r.error;
    p.values.help = r.what == cli::outcome::help;
    p.values.version = r.what == cli::outcome::version;
    // Help and version skip the checks, so asking for them needs no output option.
    if (r.what == cli::outcome::run) check_all(p, error);
    return {std::move(p.values), std::move(error)};
}

std::string usage_text() {
    // The table needs a parser to bind to, but no closure is run here, so its values are never
    // filled in. Sharing the table keeps the usage in step with what is parsed.
    parser unused;
    return "Usage: vorlanmere-record [OPTION]... OUTPUT...\n"
           "Run the Vorlanmere advert on the emulated PC, at full speed in virtual time,\n"
           "and record what the screen showed.\n"
           "\n" +
           cli::option_lines(option_table(unused)) + R"(
Times are seconds of virtual time from the start of the run, such as 2.5.
Options other than --key-at and --png-at are given at most once; no two
outputs may name the same file.
Files appear only when the whole run has succeeded; after an error or an
interruption none is left behind, and files that were there stay as they were.
Exit status: 0 success, 1 the run or an output failed, 2 a bad command line,
128 plus the signal's number after SIGINT, SIGTERM or SIGHUP.
)";
}

}  // namespace recorder
