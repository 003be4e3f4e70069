// vorlanmere-record keeping its word on what a command line asks of a
// run: frame names whole, the GIF's plays, a run no key ends announced,
// keys after the advert typed at DOS's prompt, Ctrl+Break as the PC has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_fixture.h"

namespace {

using namespace recorder_tool_test;

TEST_F(recorder_tool, wide_frame_numbers_are_written_whole) {
    const ran r = run(recorder_command("--frames '" + at("s1") + "/f%030d.png' --to 0.2 --scale 1"));
    ASSERT_EQ(r.status, 0) << r.out;
    // Frames 0 to 14 start before 0.2 s, each its own file.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "s1")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names.front(), "f" + std::string(30, '0') + ".png");
    EXPECT_EQ(names.back(), "f" + std::string(28, '0') + "14.png");
}

TEST_F(recorder_tool, loop_n_plays_the_gif_n_times) {
    if (!tool_exists("gifsicle")) GTEST_SKIP() << "gifsicle is not installed";
    struct c {
        const char* loop;
        const char* info;   // what gifsicle says of the loop, or "" for no loop extension
    };
    for (const c& k : {c{"0", "loop forever"}, c{"1", ""}, c{"2", "loop count 1"}, c{"3", "loop count 2"},
                       c{"65536", "loop count 65535"}}) {
        const ran r = run(recorder_command(std::string("--loop ") + k.loop + " --to 0.3 --scale 1 --gif " + at("l.gif")));
        ASSERT_EQ(r.status, 0) << k.loop << "\n" << r.out;
        const ran info = run("gifsicle --info " + at("l.gif"));
        const size_t loop = info.out.find("\n  loop");
        if (*k.info) EXPECT_NE(info.out.find(k.info), std::string::npos) << k.loop << "\n" << info.out;
        else EXPECT_EQ(loop, std::string::npos) << k.loop << "\n" << info.out;
    }
    EXPECT_EQ(run(recorder_command("--loop 65537 --gif " + at("l.gif"))).status, 2);
}

TEST_F(recorder_tool, a_run_no_key_ends_is_announced_before_it_starts) {
    const ran r = run(recorder_command("--no-key --timeline " + at("t.jsonl") + " --no-progress"));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string first_line = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(first_line, "vorlanmere-record: --no-key without --to: the banner runs to the limit of 600 s, "
                          "42052 frames (--to SECONDS ends it sooner)");
    // A run that --to or a key bounds says nothing of the kind.
    for (const char* args : {"--no-key --to 0.5", "--key-at 4"}) {
        const ran quiet = run(recorder_command(std::string(args) + " --timeline " + at("t.jsonl") + " --no-progress"));
        EXPECT_EQ(quiet.out, "") << args;
    }
}

// The lines of a timeline that record `event`.
std::vector<std::string> events(const std::string& timeline, const std::string& event) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < timeline.size();) {
        const size_t end = timeline.find('\n', at);
        const std::string line = timeline.substr(at, end - at);
        if (line.find("\"event\":\"" + event + "\"") != std::string::npos) lines.push_back(line);
        at = end == std::string::npos ? timeline.size() : end + 1;
    }
    return lines;
}

TEST_F(recorder_tool, a_key_after_the_advert_is_typed_at_the_dos_prompt) {
    // The advert ends at 9.86 s; an h at 10.5 s is typed at the prompt,
    // and shows as one left waiting from 9 s does.
    for (const char* when : {"10.5", "9"}) {
        const std::string name = std::string("at-") + when;
        const ran r = run(recorder_command("--key-at 8 --key-at " + std::string(when) + "=h --timeline " +
                                           at((name + ".jsonl").c_str()) + " --png-at 11.8=" + at((name + ".png").c_str())));
        ASSERT_EQ(r.status, 0) << r.out;
    }
    const std::vector<std::string> pressed = events(read_file(at("at-10.5.jsonl")), "key_press");
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[1].rfind("{\"t\":10.500", 0), 0u) << pressed[1];
    EXPECT_NE(pressed[1].find("\"code\":\"0x2368\""), std::string::npos) << pressed[1];
    EXPECT_EQ(read_file(at("at-10.5.png")), read_file(at("at-9.png")));
    EXPECT_NE(read_file(at("at-10.5.png")), "");
    // A key the run never reaches is named, and nothing is written.
    const ran late = run(recorder_command("--key-at 8 --key-at 12=h --timeline " + at("late.jsonl")));
    EXPECT_EQ(late.status, 1) << late.out;
    EXPECT_NE(late.out.find("--key-at 12: the run ended at 11.85681 s, before that time"), std::string::npos) << late.out;
    EXPECT_FALSE(fs::exists(at("late.jsonl")));
}

TEST_F(recorder_tool, ctrl_break_in_the_banner_is_no_key_and_the_banner_goes_on) {
    const ran plain = run(recorder_command("--key-at 8 --scale 1 --gif " + at("plain.gif") + " --timeline " + at("plain.jsonl")));
    ASSERT_EQ(plain.status, 0) << plain.out;
    const ran broken = run(recorder_command("--key-at 5=Ctrl+Break --key-at 8 --scale 1 --gif " + at("break.gif") +
                                            " --timeline " + at("break.jsonl")));
    ASSERT_EQ(broken.status, 0) << broken.out;
    const std::string timeline = read_file(at("break.jsonl"));
    const std::vector<std::string> pressed = events(timeline, "key_press");
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_NE(pressed[0].find("\"code\":\"0x0000\""), std::string::npos) << pressed[0];
    // Only the Enter is read, and the advert runs as without the break.
    EXPECT_EQ(events(timeline, "key_read").size(), 1u);
    EXPECT_EQ(events(timeline, "program_end"), events(read_file(at("plain.jsonl")), "program_end"));
    EXPECT_TRUE(read_file(at("break.gif")) == read_file(at("plain.gif")));
}

}  // namespace
