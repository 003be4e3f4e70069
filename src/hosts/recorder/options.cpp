/*
 * Turns the recorder's argument list into an options value or one error message. parse_options
 * walks the words with a single parser state; parse_one looks each option up in option_table,
 * check_once refuses repeats, and the entry's apply function converts the value and stores it.
 * Once the words are used up without an error, check_all judges the combination and finally asks
 * check_outputs about the disk. The first message recorded ends the work, and the caller must look
 * at the error before the values, which may be half filled.
 */
#include "hosts/recorder/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "hosts/recorder/decimal_time.h"
#include "hosts/recorder/key_names.h"
#include "hosts/recorder/output_checks.h"

namespace recorder {

namespace {

// The state of one parse, handed by reference to every helper. `next` is the index of the first
// word not yet consumed and starts at 1 to pass over the program's name. `no_key` and `keys_given`
// stay here rather than in options because they only serve check_all; afterwards the key list
// alone tells what to press.
struct parser {
    int argc;
    const char* const* argv;
    int next = 1;
    options values;
    std::string error;
    bool keys_given = false;
    bool no_key = false;
    std::array<std::string_view, 17> given{};   // by setting: the option that gave it

    // Keeps the first message and drops later ones, so the user reads about the earliest fault. It
    // returns false so that a helper can record the error and leave in one statement.
    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
};

// Reads a time into `out`, which is left untouched on failure. Once parse_seconds has refused the
// text, the rest only picks the most helpful message.
bool parse_time(parser& p, std::string_view option, std::string_view text, pc::picoseconds& out) {
    if (const auto t = parse_seconds(text)) {
        out = *t;
        return true;
    }
    std::string quoted = "'";
    quoted.append(text).append("'");
    if (!text.empty() && text[0] == '-') return p.fail(std::string(option) + ": a time cannot be negative: " + quoted);
    // Digits with at most one point and at least one digit count as a number, so "601" gets a
    // message about its size, while "1e3" and a lone "." are told they are not a time.
    const bool numeric = text.find_first_not_of("0123456789.") == std::string_view::npos &&
                         std::count(text.begin(), text.end(), '.') <= 1 && text.find_first_of("0123456789") != std::string_view::npos;
    if (numeric) {
        const size_t point = text.find('.');
        // The characters after the point are counted: "0.1234567890123" has 15 characters with its
        // point at index 1, so 15 - 1 - 1 = 13 decimals, one too many. Without a point this test
        // must be passed over, since npos is no position to subtract.
        if (point != std::string_view::npos && text.size() - point - 1 > 12)
            return p.fail(std::string(option) + ": " + quoted + " has more than 12 decimals");
        return p.fail(std::string(option) + ": " + quoted + " is beyond the limit of 600 seconds");
    }
    return p.fail(std::string(option) + ": " + quoted + " is not a time in seconds (such as 2.5)");
}

// Accepts a decimal integer within low and high, both included; `out` changes only on success.
bool parse_int(parser& p, std::string_view option, std::string_view text, int low, int high, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, so "8x" is
    // caught only by comparing `end` with the end of the text. It reports overflow through `ec`,
    // and takes neither a leading space nor a plus sign.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty() || v < low || v > high)
        return p.fail(std::string(option) + ": '" + std::string(text) + "' is not a whole number from " +
                      std::to_string(low) + " to " + std::to_string(high));
    out = v;
    return true;
}

// Splits at the first '=', so "3==" asks for the key "=" at 3 s. Without an '=', substr(0, npos)
// is the whole text and the key stays the default one.
bool parse_key_at(parser& p, std::string_view text) {
    const size_t equals = text.find('=');
    key_request key;
    if (!parse_time(p, "--key-at", text.substr(0, equals), key.at)) return false;
    key.code = default_key;
    if (equals != std::string_view::npos) {
        const auto code = parse_key(text.substr(equals + 1));
        if (!code)
            return p.fail("--key-at: '" + std::string(text.substr(equals + 1)) +
                          "' is not a key (a name such as Enter or F1, one character, or a code such as 0x3B00)");
        key.code = *code;
    }
    p.keys_given = true;
    p.values.keys.push_back(key);
    return true;
}

// Only the first '=' separates, so "3=a=b.png" writes the file a=b.png. Both the '=' and a
// non-empty name after it are required.
bool parse_png_at(parser& p, std::string_view text) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals + 1 == text.size())
        return p.fail("--png-at: '" + std::string(text) + "' needs the form SECONDS=FILE");
    png_request png;
    if (!parse_time(p, "--png-at", text.substr(0, equals), png.at)) return false;
    png.path = std::string(text.substr(equals + 1));
    // For --y4m and --timeline "-" means standard output, so here it is refused instead of
    // becoming a file of that name.
    if (png.path == "-") return p.fail("--png-at: a PNG cannot go to standard output");
    p.values.pngs.push_back(png);
    return true;
}

bool set_file(parser& p, std::string_view option, std::string_view value, std::string& out) {
    // An empty path in options means the output was not asked for, so accepting one would silently
    // drop the output.
    if (value.empty()) return p.fail(std::string(option) + ": needs a file name");
    out = std::string(value);
    return true;
}

// Goes through a local because `to` is optional: left unset it means no end was asked for, which
// differs from an end at 0.
bool set_to(parser& p, std::string_view value) {
    pc::picoseconds t = 0;
    if (!parse_time(p, "--to", value, t)) return false;
    p.values.to = t;
    return true;
}

// What an option sets. Options of one setting may be given once between
// them (--aspect and --no-aspect are one); repeatable ones add to a list.
enum class setting : uint8_t {
    // The values index parser::given, so `count` must stay last. The slot of `repeatable` is never
    // filled, as check_once returns before reaching it.
    repeatable, help, version, shape, progress, no_key, frames, gif, y4m, timeline,
    scale, loop, gif_minimum_delay, from, to, hold, board, count
};
// A new setting without a wider `given` would make check_once index past the array; this stops the
// build instead.
static_assert(static_cast<size_t>(setting::count) == std::tuple_size_v<decltype(parser::given)>);

// One row of the table. For an option with takes_value false, parse_one calls `apply` with an
// empty value. `apply` returns false only after recording an error through fail.
struct option_entry {
    std::string_view name;
    bool takes_value;
    setting sets;
    bool (*apply)(parser&, std::string_view value);
};

// Every option, once.
constexpr option_entry option_table[] = {
    {"help", false, setting::help, [](parser& p, std::string_view) { return p.values.help = true; }},
    {"version", false, setting::version, [](parser& p, std::string_view) { return p.values.version = true; }},
    {"aspect", false, setting::shape,
     [](parser& p, std::string_view) { p.values.size.four_by_three = true; return true; }},
    {"no-aspect", false, setting::shape,
     [](parser& p, std::string_view) { p.values.size.four_by_three = false; return true; }},
    {"progress", false, setting::progress,
     [](parser& p, std::string_view) { p.values.progress = progress_mode::always; return true; }},
    {"no-progress", false, setting::progress,
     [](parser& p, std::string_view) { p.values.progress = progress_mode::never; return true; }},
    {"no-key", false, setting::no_key, [](parser& p, std::string_view) { return p.no_key = true; }},
    {"key-at", true, setting::repeatable, parse_key_at},
    {"png-at", true, setting::repeatable, parse_png_at},
    {"frames", true, setting::frames,
     [](parser& p, std::string_view v) { return set_file(p, "--frames", v, p.values.frames); }},
    {"gif", true, setting::gif, [](parser& p, std::string_view v) { return set_file(p, "--gif", v, p.values.gif); }},
    {"y4m", true, setting::y4m, [](parser& p, std::string_view v) { return set_file(p, "--y4m", v, p.values.y4m); }},
    {"timeline", true, setting::timeline,
     [](parser& p, std::string_view v) { return set_file(p, "--timeline", v, p.values.timeline); }},
    {"scale", true, setting::scale,
     [](parser& p, std::string_view v) { return parse_int(p, "--scale", v, 1, 8, p.values.size.scale); }},
    {"loop", true, setting::loop,
     [](parser& p, std::string_view v) { return parse_int(p, "--loop", v, 0, 65536, p.values.gif_plays); }},
    {"gif-min-delay", true, setting::gif_minimum_delay,
     [](parser& p, std::string_view v) {
         return parse_int(p, "--gif-min-delay", v, 1, 100, p.values.gif_minimum_delay);
     }},
    {"from", true, setting::from,
     [](parser& p, std::string_view v) { return parse_time(p, "--from", v, p.values.from); }},
    {"to", true, setting::to, set_to},
    {"hold", true, setting::hold,
     [](parser& p, std::string_view v) { return parse_time(p, "--hold", v, p.values.hold); }},
    {"board", true, setting::board,
     [](parser& p, std::string_view v) {
         // main takes an empty board as none given, so an empty value let through would play the
         // built-in board without a word.
         if (v.empty()) return p.fail("--board: needs a board's folder");
         p.values.board = std::string(v);
         return true;
     }},
};

// A setting given a second time: the same option twice, or two that
// contradict each other.
bool check_once(parser& p, const option_entry& entry) {
    if (entry.sets == setting::repeatable) return true;
    std::string_view& before = p.given[static_cast<size_t>(entry.sets)];
    // An empty view marks a setting not given yet, which works because every name in the table is
    // non-empty. The stored view points at the table's literal and so outlives the parse.
    if (before.empty()) {
        before = entry.name;
        return true;
    }
    if (entry.name == before) return p.fail("option '--" + std::string(entry.name) + "' given twice");
    return p.fail("options '--" + std::string(before) + "' and '--" + std::string(entry.name) +
                  "' contradict each other");
}

// Handles one option and, where needed, the word after it. Both "--gif=FILE" and "--gif FILE" are
// taken.
bool parse_one(parser& p, std::string_view arg) {
    // Rewritten before the lookup, so "-h --help" counts as the same option given twice.
    if (arg == "-h") arg = "--help";
    if (arg.substr(0, 2) != "--" || arg.size() == 2)
        return p.fail("unexpected argument '" + std::string(arg) + "'");
    const std::string_view body = arg.substr(2);
    // The first '=' ends the name, so "--key-at=3=Enter" gives the name "key-at" and the value
    // "3=Enter", which parse_key_at splits again.
    const size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const bool has_inline = equals != std::string_view::npos;
    const option_entry* entry = std::find_if(std::begin(option_table), std::end(option_table),
                                            [&](const option_entry& s) { return s.name == name; });
    if (entry == std::end(option_table)) return p.fail("unknown option '--" + std::string(name) + "'");
    if (!check_once(p, *entry)) return false;
    if (!entry->takes_value) {
        if (has_inline) return p.fail("option '--" + std::string(name) + "' takes no value");
        return entry->apply(p, {});
    }
    if (has_inline) return entry->apply(p, body.substr(equals + 1));
    if (p.next >= p.argc) return p.fail("option '--" + std::string(name) + "' needs a value");
    // The next word is taken whatever it looks like. That lets "--y4m -" name standard output and
    // brings "--to -3" to parse_time's message about negative times. Advancing `next` keeps the
    // main loop from reading the value as an option.
    return entry->apply(p, p.argv[p.next++]);
}

// Rules that involve several options wait until here, so the order of the words does not matter to
// them.
bool check_all(parser& p) {
    options& o = p.values;
    // Help and version need no output. They do not stop the parse, however, so a bad option
    // elsewhere on the line is still reported in their place.
    if (o.help || o.version) return true;
    if (!o.any_output())
        return p.fail("nothing to record: give at least one of --gif, --y4m, --frames, --png-at, --timeline");
    // Equal times are refused too, as nothing would lie between them; with --from at its default
    // of 0, this also rejects "--to 0". It has to come before check_outputs, which looks up the
    // frame at `to` minus 1.
    if (o.to && *o.to <= o.from) return p.fail("--to must come after --from");
    // check_outputs leaves "-" out when it compares the file names of these two, so this clash has
    // to be caught here.
    if (o.y4m == "-" && o.timeline == "-") return p.fail("--y4m and --timeline cannot both go to standard output");
    if (o.gif == "-") return p.fail("--gif: the GIF cannot go to standard output");
    // check_once cannot see this pair: --key-at is repeatable and leaves no trace in `given`.
    if (p.no_key && p.keys_given) return p.fail("--no-key and --key-at contradict each other");
    if (!p.keys_given && !p.no_key) o.keys.push_back({default_key_time, default_key});
    // options promises keys in time order. A stable sort keeps keys asked for at the same time in
    // the order they were typed.
    std::stable_sort(o.keys.begin(), o.keys.end(),
                     [](const key_request& a, const key_request& b) { return a.at < b.at; });
    // Comes last because it looks at the disk, which is pointless while the command line
    // contradicts itself.
    const std::string impossible = check_outputs(o);
    if (!impossible.empty()) return p.fail(impossible);
    return true;
}

}  // namespace

parsed_options parse_options(int argc, const char* const* argv) {
    parser p{argc, argv, 1, {}, {}, false, false};
    while (p.next < argc && p.error.empty()) {
        const std::string_view arg = argv[p.next++];
        // The returned bool can be ignored, since every failure also sets p.error, which the loop
        // tests.
        parse_one(p, arg);
    }
    if (p.error.empty()) check_all(p);
    return {std::move(p.values), std::move(p.error)};
}

// The ranges and defaults in this text are written by hand, such as 1 to 8 for --scale and 2 for
// --gif-min-delay. A change in option_table or in the defaults of options must be repeated here.
const char* usage_text() {
    return R"(Usage: vorlanmere-record [OPTION]... OUTPUT...
Run the Vorlanmere advert on the emulated PC, at full speed in virtual time,
and record what the screen showed.

Outputs (at least one):
  --gif FILE            the run as a looping animated GIF
  --y4m FILE            the run as a YUV4MPEG2 video stream; - for standard
                        output, as in: vorlanmere-record --y4m - | ffmpeg -i - advert.mp4
  --frames DIR|PATTERN  every frame as a PNG: DIR/frame-000000.png, ... or a
                        pattern with one %d, such as shots/%04d.png; a missing
                        DIR (one level) is made
  --png-at SECONDS=FILE the screen at that time as a PNG (repeatable)
  --timeline FILE       what the program did, as JSON lines; - for standard output

The run:
  --key-at SECONDS[=KEY]  press KEY at that virtual time (repeatable); KEY is
                        Enter (the default), Esc, Space, Tab, Backspace, F1..F12,
                        Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
                        Ctrl+Break, one character, or a key word such as 0x3B00.
                        Without --key-at, Enter is pressed at 8 s.
  --no-key              press no key (the banner runs until --to)
  --from SECONDS        start the GIF, video and frames at this time (default 0)
  --to SECONDS          end the run at this time (default: when the advert
                        has ended and the hold is over; at most 600 s)
  --hold SECONDS        keep recording the final screen this long after the
                        advert ends (default 2)
  --board FOLDER        play the board of FOLDER (picture.png, banner.txt,
                        notice.txt, board.txt, as vorlanmere-kit makes it)
                        instead of the built-in one; it is checked first

Pictures:
  --scale N             320*N pixels wide, 1 to 8 (default 2)
  --aspect              4:3 pictures, 240*N high (the default: 640x480)
  --no-aspect           the mode's own pixels, 200*N high (640x400)
  --gif-min-delay N     shortest GIF frame in hundredths, 1 to 100 (default 2:
                        browsers slow frames of 1 hundredth down to 10)
  --loop N              the GIF plays N times, 0 for ever (default 0)

Other:
  --progress, --no-progress  progress and a summary on standard error
                        (default: when it is a terminal)
  -h, --help            this text
  --version             the version

Times are seconds of virtual time from the start of the run, such as 2.5.
Options other than --key-at and --png-at are given at most once; no two
outputs may name the same file.
Files appear only when the whole run has succeeded; after an error or an
interruption none is left behind, and files that were there stay as they were.
Exit status: 0 success, 1 the run or an output failed, 2 a bad command line
or a --board folder the advert cannot play, 128 plus the signal's number
after SIGINT, SIGTERM or SIGHUP.
)";
}

}  // namespace recorder
