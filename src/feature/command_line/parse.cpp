// Reading a command line word by word against a table of options.
#include <algorithm>
#include <optional>
#include <utility>

#include "feature/command_line/command_line.h"

namespace cli {

namespace {

// The state of one pass over the words. `next` is the first word not yet consumed, which lets an
// option take its value and lets parse_command find where the first pass stopped.
struct reader {
    std::span<const option> options;
    std::span<const char* const> args;
    size_t next = 0;
    std::vector<std::pair<std::string_view, std::string_view>> given = {};   // setting, the option that set it
    result r = {};

    // Returns false every time, so a caller can record the mistake and stop in one return
    // statement.
    bool fail(std::string message) {
        r.what = outcome::error;
        r.error = std::move(message);
        return false;
    }
};

// Options that share a setting compare equal through this name, which is how `--aspect` and
// `--no-aspect` are caught as a pair.
std::string_view setting_of(const option& o) { return o.shares.empty() ? o.name : o.shares; }

// A setting given a second time: the same option twice, or two that set
// the same thing.
bool check_once(reader& rd, const option& o) {
    if (o.repeatable) return true;
    for (const auto& [setting, name] : rd.given) {
        if (setting != setting_of(o)) continue;
        if (name == o.name) return rd.fail("option '--" + std::string(o.name) + "' given twice");
        return rd.fail("options '--" + std::string(name) + "' and '--" + std::string(o.name) +
                       "' contradict each other");
    }
    // Kept under the setting's name together with the option's own, so that a later clash can tell
    // a repeat from a contradiction.
    rd.given.emplace_back(setting_of(o), o.name);
    return true;
}

// `spelled`: the option as the message names it; `inline_value`: what
// followed its '='.
bool take(reader& rd, const option& o, const std::string& spelled, std::optional<std::string_view> inline_value) {
    // Comes before the value is looked at, so a repeated option is reported as such even if its
    // value is missing too.
    if (!check_once(rd, o)) return false;
    std::string_view value;
    if (o.value.empty()) {
        // Tests whether an '=' was there, not whether text followed it, so a bare `--help=` is
        // refused as well.
        if (inline_value) return rd.fail("option '" + spelled + "' takes no value");
    } else if (inline_value) {
        value = *inline_value;
    } else if (rd.next < rd.args.size()) {
        // Consumes the word without inspecting it, so a value may begin with a dash.
        value = rd.args[rd.next++];
    } else {
        return rd.fail("option '" + spelled + "' needs a value");
    }
    // False here means stop, not failure: no error is set, and `apply` is not called.
    if (o.ends != outcome::run) {
        rd.r.what = o.ends;
        return false;
    }
    std::string error;
    // An option without an `apply` is accepted and has no further effect.
    if (o.apply && !o.apply(value, error)) return rd.fail(std::move(error));
    return true;
}

bool read_option(reader& rd, std::string_view word) {
    if (word.starts_with("--")) {
        const std::string_view body = word.substr(2);
        const size_t equals = body.find('=');
        // Without an '=' the position is npos and the whole body is the name. Only the first '='
        // splits: `--a=b=c` has the value `b=c`.
        const std::string_view name = body.substr(0, equals);
        const auto o = std::find_if(rd.options.begin(), rd.options.end(), [&](const option& x) { return x.name == name; });
        if (o == rd.options.end()) return rd.fail("unknown option '--" + std::string(name) + "'");
        std::optional<std::string_view> inline_value;
        if (equals != std::string_view::npos) inline_value = body.substr(equals + 1);
        return take(rd, *o, "--" + std::string(name), inline_value);
    }
    // A short option must be exactly two characters, so letters cannot be grouped or have a value
    // attached; a value has to be the next word.
    const auto o = std::find_if(rd.options.begin(), rd.options.end(),
                                [&](const option& x) { return x.short_name != 0 && word.size() == 2 && x.short_name == word[1]; });
    if (o == rd.options.end()) return rd.fail("unknown option '" + std::string(word) + "'");
    return take(rd, *o, std::string(word), std::nullopt);
}

// An empty word counts as an operand, since it does not start with a dash.
bool is_operand(std::string_view word) { return word == "-" || !word.starts_with("-"); }

// Reads until the end, a mistake, help or version; or, with
// `stop_at_operand`, until the first operand, which is left unread.
void read(reader& rd, bool stop_at_operand) {
    bool only_operands = false;
    while (rd.next < rd.args.size()) {
        const std::string_view word = rd.args[rd.next];
        // Returns before advancing, so `next` still points at the operand. After `--` even a word
        // with a dash stops the reading here.
        if (stop_at_operand && (only_operands || is_operand(word))) return;
        // Must move on before read_option runs, because take expects `next` to be the word after
        // the option.
        ++rd.next;
        if (only_operands || is_operand(word)) {
            rd.r.operands.push_back(word);
        } else if (word == "--") {
            only_operands = true;
        } else if (!read_option(rd, word)) {
            return;
        }
    }
}

// Counts only after a normal reading, so help and version are answered even when operands are
// missing.
void count_operands(result& r, std::span<const std::string_view> expected) {
    if (r.what != outcome::run) return;
    if (r.operands.size() < expected.size()) {
        r.what = outcome::error;
        // The number of operands read is also the index of the first one missing: with IMAGE and
        // FOLDER expected and one given, it names FOLDER.
        r.error = "missing " + std::string(expected[r.operands.size()]);
    } else if (r.operands.size() > expected.size()) {
        r.what = outcome::error;
        r.error = "unexpected argument '" + std::string(r.operands[expected.size()]) + "'";
    }
}

}  // namespace

option help_option() {
    return {.name = "help", .help = "show this help and exit", .short_name = 'h', .ends = outcome::help};
}

option version_option() { return {.name = "version", .help = "show the version and exit", .ends = outcome::version}; }

// The operands returned are views of the words in `args`, which must outlive the result.
result parse(std::span<const option> options, std::span<const char* const> args,
             std::span<const std::string_view> operands) {
    reader rd{options, args};
    read(rd, false);
    count_operands(rd.r, operands);
    return std::move(rd.r);
}

command_result parse_command(std::span<const option> options, std::span<const command> commands,
                             std::span<const char* const> args) {
    command_result out;
    reader before{options, args};
    read(before, true);
    static_cast<result&>(out) = std::move(before.r);
    if (out.what != outcome::run) return out;
    // The first pass ran to the end without meeting an operand, so there is no command name to
    // look up.
    if (before.next == args.size()) {
        out.what = outcome::error;
        out.error = "no command given";
        return out;
    }
    const std::string_view name = args[before.next];
    const auto c = std::find_if(commands.begin(), commands.end(), [&](const command& x) { return x.name == name; });
    if (c == commands.end()) {
        out.what = outcome::error;
        out.error = "unknown command '" + std::string(name) + "'";
        return out;
    }
    // A copy, so the program's help and version can be added without changing the table. They go
    // last, so a command's own option of the same name is found first.
    std::vector<option> own = c->options;
    for (const option& o : options)
        if (o.ends != outcome::run) own.push_back(o);
    // Replaces the first pass's result; the repeat check also starts afresh, so an option before
    // the command's name does not clash with one after it.
    static_cast<result&>(out) = parse(own, args.subspan(before.next + 1), c->operands);
    if (out.what == outcome::error) out.error = std::string(c->name) + ": " + out.error;
    // Points into the caller's `commands`, which must outlive the result.
    out.chosen = &*c;
    return out;
}

}  // namespace cli
