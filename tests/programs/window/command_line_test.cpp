// The window program's command line: what it accepts and what it refuses.
#include "programs/window/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using window::command_line;
using window::present_request;

// The words are the arguments alone, without the program's name. A name in front would be refused
// as an unexpected argument, as 'advert.txt' is below.
command_line parse(std::vector<const char*> words) { return window::parse_command_line(words); }

TEST(window_command_line, reads_every_option_in_both_spellings) {
    // An empty command line is a plain run. Scale and attract come back as 0, which stands for
    // "not given": both accept values from 1 up, so 0 can't be mistaken for something the user
    // asked for.
    EXPECT_EQ(parse({}).what, command_line::action::run);
    EXPECT_EQ(parse({}).present, present_request::automatic);
    EXPECT_EQ(parse({}).scale, 0);
    const command_line all = parse({"--fullscreen", "--scale", "3", "--present=cpu"});
    EXPECT_EQ(all.what, command_line::action::run);
    EXPECT_TRUE(all.fullscreen);
    EXPECT_EQ(all.scale, 3);
    EXPECT_EQ(all.present, present_request::cpu);
    // 16 here and 1 on the next line are the two ends of the accepted scale; 0 and 17 are refused
    // in the table below.
    EXPECT_EQ(parse({"--scale=16", "--present", "gpu"}).scale, 16);
    EXPECT_EQ(parse({"--scale=1", "--present", "gpu"}).present, present_request::gpu);
    EXPECT_EQ(parse({"--help"}).what, command_line::action::help);
    // Help wins over the unknown option after it, though '--bogus' alone is an error.
    EXPECT_EQ(parse({"-h", "--bogus"}).what, command_line::action::help);
    EXPECT_EQ(parse({"--version"}).what, command_line::action::version);
    EXPECT_EQ(parse({}).attract, 0);
    EXPECT_EQ(parse({"--attract", "30"}).attract, 30);
    // 86400, a day in seconds, is the last value accepted; 86401 is refused below.
    EXPECT_EQ(parse({"--attract=86400", "--fullscreen"}).attract, 86400);
}

TEST(window_command_line, refuses_what_it_does_not_understand_in_one_line) {
    // The text in says is searched for inside the error, so a row may give just the part that
    // tells its case apart.
    struct row {
        std::vector<const char*> words;
        const char* says;
    };
    // A value must be a whole number to its last character, so '2x' and '1.5' fail. An equals sign
    // with nothing after it gives an empty value, which is a different error from a missing one. A
    // repeated option is refused even when its values differ. After '--' a word is no longer read
    // as an option, so '--fullscreen' there is an unexpected argument.
    const row rows[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"advert.txt"}, "unexpected argument 'advert.txt'"},
        {{"--scale"}, "'--scale' needs a value"},
        {{"--present"}, "'--present' needs a value"},
        {{"--scale", "0"}, "--scale: '0' is not a whole number from 1 to 16"},
        {{"--scale=17"}, "'17' is not"},
        {{"--scale=2x"}, "'2x' is not"},
        {{"--scale=-1"}, "'-1' is not"},
        {{"--scale="}, "'' is not"},
        {{"--present=vulkan"}, "--present: 'vulkan' is not one of auto, gpu or cpu"},
        {{"--present=CPU"}, "'CPU' is not"},
        {{"--fullscreen=yes"}, "'--fullscreen' takes no value"},
        {{"--help=me"}, "'--help' takes no value"},
        {{"--present=cpu", "--present=auto"}, "option '--present' given twice"},
        {{"--fullscreen", "--scale", "2", "--fullscreen"}, "option '--fullscreen' given twice"},
        {{"--", "--fullscreen"}, "unexpected argument '--fullscreen'"},
        {{"--attract"}, "'--attract' needs a value"},
        {{"--attract=0"}, "--attract: '0' is not a whole number from 1 to 86400"},
        {{"--attract=86401"}, "'86401' is not"},
        {{"--attract=1.5"}, "'1.5' is not"},
        {{"--attract=5", "--attract=6"}, "option '--attract' given twice"},
    };
    for (const row& r : rows) {
        const command_line c = parse(r.words);
        // This stops the test at the first row that is accepted, since its error text would mean
        // nothing. Each row needs at least one word for the failure message.
        ASSERT_EQ(c.what, command_line::action::error) << r.words[0];
        EXPECT_NE(c.error.find(r.says), std::string::npos) << c.error;
        EXPECT_EQ(c.error.find('\n'), std::string::npos) << c.error;
    }
}

TEST(window_command_line, usage_names_every_option) {
    const std::string usage = window::usage_text();
    // Besides the options, the usage must name the values of --present and the F12 key.
    for (const char* option :
         {"--fullscreen", "--scale N", "--present WAY", "--attract SECONDS", "--help", "--version", "auto", "gpu", "cpu", "F12"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
