// vorlanmere-record keeping its word on what a command line asks of a
// run: frame names whole, the GIF's plays, a run no key ends announced.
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

}  // namespace
