// The rules every program's command line is read by, and the usage text
// written from the same table.
#include "feature/command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a sample program's options were given.
struct given {
    std::string log;   // each option applied, in order: "name=value;"
};

// The apply functions hold a reference to g, so g must outlive the returned table. The entries
// differ in the rule they exercise: key may be repeated, aspect and no-aspect exclude each other
// through shares, and odd refuses whatever value it gets.
std::vector<cli::option> sample_options(given& g) {
    const auto logs = [&g](const char* name) {
        return [&g, name](std::string_view v, std::string&) {
            g.log.append(name).append("=").append(v).append(";");
            return true;
        };
    };
    return {
        {.name = "scale", .value = "N", .help = "a number", .apply = logs("scale")},
        {.name = "out", .value = "FILE", .help = "a file", .apply = logs("out")},
        {.name = "key", .value = "KEY", .help = "a key", .repeatable = true, .apply = logs("key")},
        {.name = "aspect", .help = "on", .apply = logs("aspect")},
        {.name = "no-aspect", .help = "off", .shares = "aspect", .apply = logs("no-aspect")},
        {.name = "odd", .value = "N", .help = "refuses everything",
         .apply = [](std::string_view v, std::string& error) {
             // This text is expected to reach the result's error unchanged, so the callback has to
             // name the option itself.
             error = "--odd: '" + std::string(v) + "' is not odd";
             return false;
         }},
        cli::help_option(),
        cli::version_option(),
    };
}

struct outcome_of {
    cli::result r;
    std::string log;
};

// Each call starts with an empty log, which is copied out because g ends with the call. The
// operands in the result are views; the tests pass string literals, which outlive words. With no
// operand names given, a bare word is an error.
outcome_of parse(std::vector<const char*> words, std::vector<std::string_view> operands = {}) {
    given g;
    const std::vector<cli::option> options = sample_options(g);
    cli::result r = cli::parse(options, words, operands);
    return {std::move(r), g.log};
}

// A word after an option that needs a value is taken as it stands, even "--scale". Only the first
// '=' divides, so "--out=a=b" gives "a=b", and nothing after the '=' is an empty value, not a
// missing one. A repeatable option keeps its order and its duplicates, and an option without a
// value is applied with an empty one.
TEST(command_line_rules, values_come_after_equals_or_as_the_next_word_whatever_it_looks_like) {
    struct row {
        std::vector<const char*> words;
        const char* log;
    };
    const row rows[] = {
        {{"--scale=2", "--out", "a.gif"}, "scale=2;out=a.gif;"},
        {{"--out", "-"}, "out=-;"},
        {{"--out", "--scale"}, "out=--scale;"},
        {{"--out="}, "out=;"},
        {{"--out=a=b"}, "out=a=b;"},
        {{"--key", "F1", "--key=F2", "--key", "F1"}, "key=F1;key=F2;key=F1;"},
        {{"--no-aspect"}, "no-aspect=;"},
    };
    for (const row& r : rows) {
        const outcome_of o = parse(r.words);
        EXPECT_EQ(o.r.what, cli::outcome::run) << r.words[0] << ": " << o.r.error;
        EXPECT_EQ(o.log, r.log) << r.words[0];
    }
}

// Four names are given because four operands must come out. A lone "-" is an operand, while "--"
// is dropped and turns all that follows into operands; the log without "out" shows that the later
// "--out" was not applied.
TEST(command_line_rules, operands_mix_with_options_and_double_dash_ends_the_options) {
    const outcome_of o = parse({"in.png", "--scale", "2", "-", "--", "--out", "-x"}, {"A", "B", "C", "D"});
    ASSERT_EQ(o.r.what, cli::outcome::run) << o.r.error;
    EXPECT_EQ(o.log, "scale=2;");
    EXPECT_EQ(o.r.operands, (std::vector<std::string_view>{"in.png", "-", "--out", "-x"}));
}

// Words are read from left to right and the first answer or mistake wins: "--help" before
// "--bogus" is help, the other way round an error. "extra" would be an unexpected argument if it
// were reached.
TEST(command_line_rules, help_and_version_answer_at_once_leaving_the_rest_unread) {
    EXPECT_EQ(parse({"--help", "--bogus"}).r.what, cli::outcome::help);
    EXPECT_EQ(parse({"-h"}).r.what, cli::outcome::help);
    EXPECT_EQ(parse({"--scale", "1", "--version", "extra"}).r.what, cli::outcome::version);
    EXPECT_EQ(parse({"--bogus", "--help"}).r.what, cli::outcome::error);
}

TEST(command_line_rules, each_mistake_is_named_in_one_line_and_ends_the_reading) {
    struct row {
        std::vector<const char*> words;
        const char* error;
    };
    // An unknown option is named without its value, and "-hx" is not taken apart into letters.
    // Giving the same value again is still a repeat, and a contradiction names the two options in
    // the order they came. In the last row the refusal by "--odd" comes first, so the missing
    // value of "--scale" goes unmentioned.
    const row rows[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-hx"}, "unknown option '-hx'"},
        {{"--sca", "2"}, "unknown option '--sca'"},   // no abbreviations
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--", "--scale"}, "unexpected argument '--scale'"},
        {{"--scale"}, "option '--scale' needs a value"},
        {{"--aspect=yes"}, "option '--aspect' takes no value"},
        {{"--help=me"}, "option '--help' takes no value"},
        {{"--scale", "1", "--scale=1"}, "option '--scale' given twice"},
        {{"--aspect", "--aspect"}, "option '--aspect' given twice"},
        {{"--aspect", "--no-aspect"}, "options '--aspect' and '--no-aspect' contradict each other"},
        {{"--no-aspect", "--aspect"}, "options '--no-aspect' and '--aspect' contradict each other"},
        {{"--odd", "2", "--scale"}, "--odd: '2' is not odd"},
    };
    for (const row& r : rows) {
        const outcome_of o = parse(r.words);
        EXPECT_EQ(o.r.what, cli::outcome::error) << r.words[0];
        EXPECT_EQ(o.r.error, r.error) << r.words[0];
    }
    // Options before the mistake have already been applied when it is found, and those after it
    // are not: "scale" is in the log and "out" is not. A refused command line can therefore still
    // have changed what its options write to.
    EXPECT_EQ(parse({"--scale", "1", "--odd", "3", "--out", "x"}).log, "scale=1;");
}

TEST(command_line_rules, operands_are_counted_against_their_names) {
    // The first name left without an operand is reported, so one operand of two leaves FOLDER
    // missing and none leaves IMAGE.
    EXPECT_EQ(parse({"a"}, {"IMAGE", "FOLDER"}).r.error, "missing FOLDER");
    EXPECT_EQ(parse({}, {"IMAGE", "FOLDER"}).r.error, "missing IMAGE");
    EXPECT_EQ(parse({"a", "b", "c"}, {"IMAGE", "FOLDER"}).r.error, "unexpected argument 'c'");
}

TEST(command_line_values, are_refused_in_one_wording) {
    // 7 lies within the range and is in none of the texts, so finding it unchanged after the loop
    // shows that a refusal leaves the number alone.
    int n = 7;
    std::string error;
    // 0 and 17 are just outside the limits; the others have trailing letters, no digits, a sign, a
    // leading space, or more digits than a 32-bit int holds. All must give the same message.
    for (const char* text : {"0", "17", "2x", "", "-1", " 3", "99999999999"}) {
        EXPECT_FALSE(cli::whole_number("--scale", text, 1, 16, n, error)) << text;
        EXPECT_EQ(error, "--scale: '" + std::string(text) + "' is not a whole number from 1 to 16");
    }
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(cli::whole_number("--scale", "16", 1, 16, n, error));
    EXPECT_EQ(n, 16);

    const std::string_view ways[] = {"auto", "gpu", "cpu"};
    // 9 is no index into ways, so the 2 afterwards can only come from the match. The comparison
    // heeds case: "CPU" is refused.
    size_t way = 9;
    EXPECT_TRUE(cli::one_of("--present", "cpu", ways, way, error));
    EXPECT_EQ(way, 2u);
    EXPECT_FALSE(cli::one_of("--present", "CPU", ways, way, error));
    EXPECT_EQ(error, "--present: 'CPU' is not one of auto, gpu or cpu");
}

TEST(command_line_refusal, is_one_line_naming_the_program_and_its_help) {
    // The newline is part of the text, so a caller adds none.
    EXPECT_EQ(cli::refusal("vorlanmere", "unknown option '--bogus'"),
              "vorlanmere: unknown option '--bogus' (see 'vorlanmere --help')\n");
}

// Every line at most 79 columns; each option's help starts in one column,
// on the option's line or, for a long one, the next.
TEST(command_line_usage, lists_every_option_with_its_value_in_one_column) {
    given g;
    // The sample table is altered so that each case of the layout occurs: a heading, help too long
    // for one line, and a name with its value that runs past the help column.
    std::vector<cli::option> options = sample_options(g);
    options[0].heading = "Pictures:";
    options[1].help = "a file, described at length so that the help has to be wrapped onto more than one line of "
                      "the usage text, at a space";
    options[2].value = "SECONDS[=KEY]-AND-MORE";
    const std::string usage = cli::option_lines(options);
    EXPECT_EQ(usage.rfind("Pictures:\n      --scale N           a number\n", 0), 0u) << usage;
    EXPECT_NE(usage.find("\n      --key SECONDS[=KEY]-AND-MORE\n                          a key\n"), std::string::npos)
        << usage;
    EXPECT_NE(usage.find("\n  -h, --help              show this help and exit\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("\n      --version           show the version and exit\n"), std::string::npos) << usage;
    size_t lines = 0;
    // Each pass takes one line without its newline. Stepping to end + 1 needs the last line to end
    // in a newline too.
    for (size_t at = 0, end; at < usage.size(); at = end + 1, ++lines) {
        end = usage.find('\n', at);
        const std::string line = usage.substr(at, end - at);
        EXPECT_LE(line.size(), 79u) << line;
        // Help starts at index 26. A space before it means the option's own text has ended, so the
        // help must begin right there; the long "--key" line has a character at 25 and is passed
        // over.
        if (line.size() > 26 && line[25] == ' ') {
            EXPECT_NE(line[26], ' ') << line;
        }
    }
    EXPECT_GT(lines, options.size() + 1);   // the long help took more than one line
}

// Only import has an option, so "--crop" can be tried with the wrong command or before any. Its
// apply function refers to g, which must outlive the table.
std::vector<cli::command> sample_commands(given& g) {
    return {
        {.name = "check", .operands = {"FOLDER"}, .help = "check it"},
        {.name = "import", .operands = {"IMAGE", "FOLDER/picture.png"}, .help = "import it",
         .options = {{.name = "crop", .value = "X,Y,W,H", .help = "a part",
                      .apply = [&g](std::string_view v, std::string&) {
                          g.log.append("crop=").append(v);
                          return true;
                      }}}},
    };
}

TEST(command_line_commands, take_their_own_options_and_operands_after_the_name) {
    struct row {
        std::vector<const char*> words;
        cli::outcome what;
        const char* says;   // the error, or the command chosen
    };
    // Before the command's name only the program's options are known; after it the command's own
    // are known as well, and help and version still answer. A mistake found after the name is
    // prefixed with it, as in "check: unknown option '--crop'", while one before it is not. "--"
    // may stand on either side of the name.
    const row rows[] = {
        {{"import", "a.jpg", "--crop=1,2,3,4", "f/picture.png"}, cli::outcome::run, "import"},
        {{"--", "check", "f"}, cli::outcome::run, "check"},
        {{"check", "--", "-f"}, cli::outcome::run, "check"},
        {{"--help"}, cli::outcome::help, ""},
        {{"import", "--help"}, cli::outcome::help, ""},
        {{"check", "f", "--version"}, cli::outcome::version, ""},
        {{}, cli::outcome::error, "no command given"},
        {{"--version=2"}, cli::outcome::error, "option '--version' takes no value"},
        {{"frob", "x"}, cli::outcome::error, "unknown command 'frob'"},
        {{"--crop", "1", "import"}, cli::outcome::error, "unknown option '--crop'"},
        {{"check", "--crop", "1", "f"}, cli::outcome::error, "check: unknown option '--crop'"},
        {{"import", "a", "b", "extra"}, cli::outcome::error, "import: unexpected argument 'extra'"},
        {{"import", "a"}, cli::outcome::error, "import: missing FOLDER/picture.png"},
        {{"import", "a", "b", "--crop=1", "--crop=2"}, cli::outcome::error, "import: option '--crop' given twice"},
    };
    for (const row& r : rows) {
        given g;
        const std::vector<cli::command> commands = sample_commands(g);
        const std::vector<cli::option> options = {cli::help_option(), cli::version_option()};
        const cli::command_result c = cli::parse_command(options, commands, r.words);
        const std::string first = r.words.empty() ? "(none)" : r.words[0];
        // A wrong outcome ends the test here, so chosen is followed below only when a command was
        // really to be run. Rows for help and version compare nothing more.
        ASSERT_EQ(c.what, r.what) << first << ": " << c.error;
        if (r.what == cli::outcome::error) {
            EXPECT_EQ(c.error, r.says) << first;
        } else if (r.what == cli::outcome::run) {
            EXPECT_EQ(c.chosen->name, r.says) << first;
        }
    }
    // Beyond the choice of command, this checks that the option's value reaches its function and
    // that an option between two operands leaves their order alone.
    given g;
    const std::vector<cli::command> commands = sample_commands(g);
    const std::vector<const char*> words = {"import", "a.jpg", "--crop=1,2,3,4", "f/picture.png"};
    const cli::command_result c = cli::parse_command({}, commands, words);
    EXPECT_EQ(g.log, "crop=1,2,3,4");
    EXPECT_EQ(c.operands, (std::vector<std::string_view>{"a.jpg", "f/picture.png"}));
}

TEST(command_line_usage, lists_commands_with_their_operands_then_their_options) {
    given g;
    const std::string usage = cli::command_lines(sample_commands(g));
    // "import" with its operands takes 33 columns, more than the 26 before the help, so its help
    // moves to the next line. check has no options and therefore gets no section of its own.
    EXPECT_EQ(usage, "  check FOLDER            check it\n"
                     "  import IMAGE FOLDER/picture.png\n"
                     "                          import it\n"
                     "\n"
                     "Options of import:\n"
                     "      --crop X,Y,W,H      a part\n");
}

}  // namespace
