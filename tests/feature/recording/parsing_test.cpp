// What the recorder reads off its command line: times, keys, options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature/recording/command_line.h"
#include "feature/recording/decimal_time.h"
#include "feature/recording/frames_pattern.h"
#include "feature/recording/json_text.h"
#include "feature/recording/key_names.h"
#include "feature/recording/progress.h"

namespace {

using recorder::parse_seconds;

// Feeds text to the recorder's parsers and formatters and compares the results with fixed tables.
// Times are whole picosecond counts, keys are 16-bit BIOS words, and frame patterns must work both
// ways, from number to name and back. The option tests go through parse(), which builds an
// argument vector and returns the parsed values together with an error text that is empty on
// success. Tests of good input therefore check the error first, since the values mean little
// otherwise.
TEST(seconds, read_exactly_to_the_picosecond) {
    struct c {
        const char* text;
        pc::picoseconds expected;
    };
    // A second is 10^12 picoseconds, so "2.5" gives 2,500,000,000,000 and twelve decimals reach
    // exactly 1. Digits may be missing on one side of the point, and leading zeros do not make a
    // number octal.
    for (const c& k : {c{"0", 0}, c{"2.5", 2'500'000'000'000}, c{".5", 500'000'000'000}, c{"5.", 5 * pc::ps_per_s},
                       c{"0.000000000001", 1}, c{"007", 7 * pc::ps_per_s}, c{"600", 600 * pc::ps_per_s}})
        EXPECT_EQ(parse_seconds(k.text), k.expected) << k.text;
}

TEST(seconds, refuse_what_is_not_a_plain_time_within_the_limit) {
    // The limit of 600 s is itself accepted, but one picosecond more is not. Thirteen decimals are
    // finer than a picosecond and are refused rather than rounded, and 99999999999 s would not fit
    // in 64 bits of picoseconds.
    for (const char* text : {"", ".", "-1", "+1", "1e3", "abc", "1.2.3", "2,5", "600.000000000001", "601",
                             "99999999999", "0.0000000000001", " 1"})
        EXPECT_FALSE(parse_seconds(text)) << text;
}

TEST(seconds, are_written_with_six_decimals_rounded) {
    EXPECT_EQ(recorder::format_seconds(0), "0.000000");
    EXPECT_EQ(recorder::format_seconds(918'258'400'000), "0.918258");
    // Exactly half a microsecond rounds up: 0.9182585 becomes 0.918259, while 0.9182584 above
    // stays at 0.918258.
    EXPECT_EQ(recorder::format_seconds(918'258'500'000), "0.918259");
    EXPECT_EQ(recorder::format_seconds(12 * pc::ps_per_s), "12.000000");
}

TEST(seconds, in_messages_lose_their_trailing_zeros) {
    EXPECT_EQ(recorder::format_seconds_short(0), "0");
    EXPECT_EQ(recorder::format_seconds_short(20 * pc::ps_per_s), "20");
    EXPECT_EQ(recorder::format_seconds_short(2'500'000'000'000), "2.5");
    EXPECT_EQ(recorder::format_seconds_short(11'856'810'000'000), "11.85681");
    // Only zeros after the decimal point may go; stripping them from the whole part would turn 100
    // into 1.
    EXPECT_EQ(recorder::format_seconds_short(100 * pc::ps_per_s), "100");
}

TEST(keys, names_characters_and_codes_give_bios_words) {
    struct c {
        const char* text;
        uint16_t code;
    };
    // The high byte is the scan code and the low byte the character: "a" and "A" share scan code
    // 0x1E but end in 0x61 and 0x41. Keys without a character, such as F1, have a low byte of 0.
    // Names ignore case, single characters do not.
    for (const c& k : {c{"Enter", 0x1C0D}, c{"esc", 0x011B}, c{"F1", 0x3B00}, c{"f12", 0x8600}, c{"Up", 0x4800},
                       c{"space", 0x3920}, c{"a", 0x1E61}, c{"A", 0x1E41}, c{"7", 0x0837}, c{"/", 0x352F},
                       c{"0x3B00", 0x3B00}, c{"0X48e0", 0x48E0}, c{"0x1b", 0x001B},
                       c{"Ctrl+Break", 0x0000}, c{"ctrl+break", 0x0000}})
        EXPECT_EQ(recorder::parse_key(k.text), k.code) << k.text;
    // "0x0" is refused although Ctrl+Break stands for the word 0x0000, so that word has to be
    // asked for by name.
    for (const char* text : {"", "0x", "0x12345", "0x0", "0xgg", "Foo", "F13", "ab", "\t"})
        EXPECT_FALSE(recorder::parse_key(text)) << text;
}

// The pointers in argv refer to the strings in args, which is taken by value and so outlives the
// call. There is no null pointer after the last argument; the count alone marks the end.
recorder::parsed_options parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"vorlanmere-record"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return recorder::parse_options(static_cast<int>(argv.size()), argv.data());
}

TEST(options, a_plain_run_presses_enter_a_few_seconds_into_the_banner) {
    const auto p = parse({"--gif", "a.gif"});
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.values.keys.size(), 1u);
    EXPECT_EQ(p.values.keys[0].at, recorder::default_key_time);
    EXPECT_EQ(p.values.keys[0].code, recorder::default_key);
    // The 320 by 200 picture is doubled to 640 by 400, and the aspect correction stretches its
    // height by 6/5 to 480.
    EXPECT_EQ(p.values.size.width(), 640);
    EXPECT_EQ(p.values.size.height(), 480);
}

TEST(options, values_come_inline_or_after_and_keys_sort_by_time) {
    const auto p = parse({"--y4m=-", "--key-at", "6=F1", "--key-at=4.5", "--scale=1", "--no-aspect", "--to", "9",
                          "--png-at", "3=x.png", "--frames", "f/%04d.png"});
    ASSERT_EQ(p.error, "");
    const auto& o = p.values;
    ASSERT_EQ(o.keys.size(), 2u);
    // The key for 6 s was given first, yet the one for 4.5 s leads. It named no key and so became
    // Enter, 0x1C0D.
    EXPECT_EQ(o.keys[0].at, 4'500'000'000'000u);
    EXPECT_EQ(o.keys[0].code, 0x1C0D);
    EXPECT_EQ(o.keys[1].code, 0x3B00);
    EXPECT_EQ(o.y4m, "-");
    EXPECT_EQ(o.size.width(), 320);
    EXPECT_EQ(o.size.height(), 200);
    EXPECT_EQ(o.to, 9 * pc::ps_per_s);
    EXPECT_EQ(recorder::frame_file_name(o.frames, 12), "f/0012.png");
    EXPECT_EQ(recorder::frame_file_name("shots", 3), "shots/frame-000003.png");
}

TEST(frames, patterns_name_every_frame_whole_and_know_their_own_names) {
    struct c {
        std::string pattern;
        uint64_t n;
        std::string path;
    };
    // A width is a minimum: %03d leaves 1234 whole, and %030d puts 28 zeros before 42. Without a
    // conversion the pattern is a folder that gets frame-%06d.png names. In the last case each %%
    // yields one percent sign and %02d yields 03.
    const std::vector<c> cases = {
        {"shots/", 7, "shots/frame-000007.png"},
        {"a/b/%d.png", 1234567, "a/b/1234567.png"},
        {"f%03d.png", 1234, "f1234.png"},
        {"s1/f%030d.png", 42, "s1/f" + std::string(28, '0') + "42.png"},
        {"s1/f%30d.png", 5, "s1/f" + std::string(29, ' ') + "5.png"},
        {"%099d", 9, std::string(98, '0') + "9"},
        {"100%%/x%%%02d", 3, "100%/x%03"},
    };
    for (const c& k : cases) {
        EXPECT_EQ(recorder::frames_pattern_error(k.pattern), "") << k.pattern;
        const recorder::frame_names names(k.pattern);
        EXPECT_EQ(names.path(k.n), k.path) << k.pattern;
        // number_of() takes a bare file name. With no slash in the path, rfind gives npos, and
        // adding 1 wraps to 0, which keeps the whole string.
        const std::string name = k.path.substr(k.path.rfind('/') + 1);
        EXPECT_EQ(names.number_of(name), k.n) << k.pattern;
    }
    // Names the pattern does not give are not its frames.
    const recorder::frame_names padded("f%03d.png");
    // A name counts only if the pattern would print it for that number: 7 prints as f007.png, so
    // both f7.png and f0007.png are strangers.
    for (const char* name : {"f7.png", "f0007.png", "f007.png.bak", "g007.png", "f.png", "f-07.png", "f0x7.png"})
        EXPECT_FALSE(padded.number_of(name)) << name;
    EXPECT_EQ(padded.number_of("f007.png"), 7u);
    EXPECT_EQ(recorder::frame_names("shots").folder(), "shots");
    EXPECT_EQ(recorder::frame_names("%d.png").folder(), ".");
}

TEST(frames, patterns_that_cannot_name_the_frames_are_refused) {
    struct c {
        const char* pattern;
        const char* says;
    };
    // Exactly one %d is allowed, with at most a zero flag and a width below 100, and it must stand
    // after the last slash so that all frames share one folder.
    for (const c& k : {c{"f%d%d.png", "one %d"}, c{"f%s.png", "one %d"}, c{"f%-3d.png", "one %d"},
                       c{"f%100d.png", "one %d"}, c{"f%ld.png", "one %d"}, c{"a%d/f.png", "belongs in the file's name"},
                       c{"a%02d/", "belongs in the file's name"}})
        EXPECT_NE(recorder::frames_pattern_error(k.pattern).find(k.says), std::string::npos) << k.pattern;
}

TEST(options, each_mistake_is_named) {
    struct c {
        std::vector<std::string> args;
        const char* says;
    };
    // A value may begin with a dash, so "--to -3" reports a negative time and not an unknown
    // option. Output names are compared as paths, which makes a.gif and ./a.gif the same file.
    const std::vector<c> cases = {
        {{}, "nothing to record"},
        {{"--gif", "a.gif", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--gif", "a.gif", "extra"}, "unexpected argument 'extra'"},
        {{"--gif"}, "needs a value"},
        {{"--gif", "a.gif", "--to", "soon"}, "not a time"},
        {{"--gif", "a.gif", "--to", "-3"}, "cannot be negative"},
        {{"--gif", "a.gif", "--hold", "100000"}, "beyond the limit"},
        {{"--gif", "a.gif", "--key-at", "5=Hyper"}, "is not a key"},
        {{"--gif", "a.gif", "--png-at", "5"}, "SECONDS=FILE"},
        {{"--gif", "a.gif", "--scale", "0"}, "from 1 to 8"},
        {{"--gif", "a.gif", "--scale", "2x"}, "from 1 to 8"},
        {{"--gif", "a.gif", "--from", "5", "--to", "4"}, "--to must come after --from"},
        {{"--y4m", "-", "--timeline", "-"}, "both go to standard output"},
        {{"--gif", "-"}, "cannot go to standard output"},
        {{"--frames", "f%d%d.png"}, "one %d"},
        {{"--frames", "/no/such/directory"}, "not a directory"},
        {{"--gif", "a.gif", "--no-key", "--key-at", "3"}, "contradict"},
        {{"--gif=a.gif", "--aspect=yes"}, "takes no value"},
        {{"--gif", "a.gif", "--gif", "b.gif"}, "option '--gif' given twice"},
        {{"--gif", "a.gif", "--scale", "1", "--scale=2"}, "option '--scale' given twice"},
        {{"--gif", "a.gif", "--aspect", "--no-aspect"}, "options '--aspect' and '--no-aspect' contradict"},
        {{"--gif", "a.gif", "--y4m", "./a.gif"}, "--gif and --y4m both name './a.gif'"},
        {{"--gif", "a.gif", "--to", "2", "--png-at", "2.1=p.png"}, "--png-at 2.1: the run ends at --to 2"},
        // The plain run's key time asked for by name is still a key asked for.
        {{"--gif", "a.gif", "--to", "5", "--key-at", "8"}, "--key-at 8: the run ends at --to 5"},
    };
    for (const c& k : cases) {
        const auto p = parse(k.args);
        // No expected text is empty, so a command line accepted by mistake, with its empty error,
        // fails here too.
        EXPECT_NE(p.error.find(k.says), std::string::npos) << k.says << " <- " << p.error;
    }
}

TEST(options, a_run_no_key_ends_is_told_its_length_and_sizes) {
    const auto p = parse({"--no-key", "--gif", "a.gif", "--y4m", "a.y4m", "--frames", "f/"});
    ASSERT_EQ(p.error, "");
    const std::string notice = recorder::long_run_notice(p.values);
    // 42052 frames of 6 + 640 * 480 * 3 / 2 bytes of video; the GIF as the
    // banner's measured rate gives it (a 600-second one is 62 MB).
    for (const char* says : {"600 s, 42052 frames", "about 66 MB of GIF", "19.4 GB of video", "572 MB of PNG frames"})
        EXPECT_NE(notice.find(says), std::string::npos) << says << " <- " << notice;
    // Starting at 300 s leaves half of the 600 s, and half of 42052 frames is 21026.
    EXPECT_NE(recorder::long_run_notice(parse({"--no-key", "--gif", "a.gif", "--from", "300"}).values).find("21026 frames"),
              std::string::npos);
    // Either an explicit end or a key press bounds the run, and then the notice is empty.
    for (const std::vector<std::string>& bounded : {std::vector<std::string>{"--no-key", "--gif", "a.gif", "--to", "9"},
                                                    std::vector<std::string>{"--gif", "a.gif"}})
        EXPECT_EQ(recorder::long_run_notice(parse(bounded).values), "");
}

TEST(json_text, console_bytes_read_as_code_page_437) {
    // Bytes from 0x80 up turn into the Unicode characters of the code page, such as 0xB3 into a
    // vertical line, while line feed and carriage return become JSON escapes.
    EXPECT_EQ(recorder::json_string_cp437("\xB3\xDD\xDB  Vorlanmere\n\r"), "\"│▌█  Vorlanmere\\n\\r\"");
    EXPECT_EQ(recorder::json_string_cp437("\x1D\"\\\xFF"), "\"\\u001d\\\"\\\\\u00A0\"");
}

}  // namespace
