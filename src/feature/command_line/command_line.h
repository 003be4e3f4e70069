// The command line of every program here (the window, the recorder, the
// kit and those to come), read by one set of rules and refused in one
// wording, with the usage text written from the same table.
//
// The rules are those of getopt_long's users: a long option's value goes
// after '=' or as the next word (`--scale=2`, `--scale 2`), whatever that
// word looks like (`--y4m -`, `--to -1`); options and operands may come in
// any order; `--` ends the options, every word after it is an operand; `-`
// alone is an operand. Options are not abbreviated, so that a new option
// never changes what an old command line means. An option is given at most
// once unless it is repeatable, and options that share a setting
// (`--aspect`, `--no-aspect`) at most once between them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// What the program is to do once its command line has been read.
enum class outcome { run, help, version, error };

struct option {
    std::string_view name = {};       // the long name, without "--"
    std::string_view value = {};      // its value's name in the usage ("N", "FILE"); empty: takes none
    std::string_view help = {};       // what the usage says of it: words, wrapped to fit
    std::string_view heading = {};    // a heading the usage prints before this option
    char short_name = 0;              // a one-letter alias (-h), or 0
    bool repeatable = false;          // may be given any number of times
    std::string_view shares = {};     // the option whose setting this one sets too
    outcome ends = outcome::run;      // help or version: answered at once, the rest unread
    // Takes the value (empty for an option without one); false with a
    // reason in `error` refuses the command line.
    std::function<bool(std::string_view value, std::string& error)> apply = {};
};

// The options every program has.
option help_option();
option version_option();

struct result {
    outcome what = outcome::run;
    std::vector<std::string_view> operands;   // the words that are not options, in order
    std::string error;                        // for outcome::error: one line, without the program's name
};

// Reads `args`, the words after the program's (or the command's) name,
// applying each option as it comes; the first mistake ends the reading.
// `operands` names the operands expected, in order: fewer are refused as
// missing, more as unexpected.
result parse(std::span<const option> options, std::span<const char* const> args,
             std::span<const std::string_view> operands = {});

// A program of commands (`vorlanmere-kit import IMAGE FOLDER`): its own
// options come before the command's name, the command's after it.
struct command {
    std::string_view name = {};
    std::vector<std::string_view> operands = {};   // their names, in order, as the usage shows them
    std::string_view help = {};                    // what the usage says of it
    std::vector<option> options = {};         // its own options
    // What it does, given its operands; returns the exit status.
    std::function<int(std::span<const std::string_view> operands)> run = {};
};

struct command_result : result {
    const command* chosen = nullptr;   // for outcome::run
};

// Reads `args` up to the first operand, the command's name, with
// `options`; then the words after it with the command's options, where the
// program's own help and version are understood too. A mistake after the
// name is told with the command's name in front ("import: missing IMAGE").
command_result parse_command(std::span<const option> options, std::span<const command> commands,
                             std::span<const char* const> args);

// The lines of a usage text that list `commands`, each with its operands,
// then the options of each command that has some.
std::string command_lines(std::span<const command> commands);

// The option lines of a usage text: each option with its value, and its
// help wrapped at 79 columns in a column of its own.
std::string option_lines(std::span<const option> options);

// The one line a refused command line prints on standard error:
// "PROGRAM: MESSAGE (see 'PROGRAM --help')". The exit status that goes
// with it is 2.
std::string refusal(std::string_view program, std::string_view message);
constexpr int refused_status = 2;

// Writes the answer to --help or --version, `text`, on standard output and
// returns the exit status: 0, or 1 when it could not be written (a full
// disk, a closed pipe), which "PROGRAM: standard output: REASON" tells on
// standard error, so that no failure passes for success.
int answer(std::string_view program, std::string_view text);

// Values as options take them, refused in one wording: "--scale: '0' is
// not a whole number from 1 to 16".
bool whole_number(std::string_view option, std::string_view text, int low, int high, int& out, std::string& error);
// `choices` in the order the message lists them; `out` the index taken.
bool one_of(std::string_view option, std::string_view text, std::span<const std::string_view> choices, size_t& out,
            std::string& error);

// An option that names a file or a folder, into `out`; an empty name is
// refused as "--board: needs a board's folder" (`needs`: what it names).
option path_option(std::string_view name, std::string_view value, std::string_view help, std::string& out,
                   std::string_view needs);

}  // namespace cli
