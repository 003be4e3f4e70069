// vorlanmere-record as users run it: its files read back by outside
// tools (gifsicle, ImageMagick, ffprobe), repeatability, and its answers
// to bad command lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tool_fixture.h"

namespace {

using namespace recorder_tool_test;

// Frames in a recording of `frames` display frames; its length in
// hundredths, as the GIF's delays must add up to.
int64_t hundredths(int64_t frames) { return (frames * 359200 * 200 + 25175000) / (2 * 25175000); }

// The number right after `label` in `text` from `from` on, or -1.
int64_t number_after(const std::string& text, const std::string& label, size_t from = 0) {
    // A missing label gives -1, but a label with no digits after it gives 0, as strtoll then has
    // nothing to read. In "run.gif 812 images" the label ".gif " gives 812.
    const size_t at = text.find(label, from);
    if (at == std::string::npos) return -1;
    return std::strtoll(text.c_str() + at + label.size(), nullptr, 10);
}

int64_t recorded_frames(const std::string& timeline) {
    const size_t end = timeline.find("\"event\":\"recording_end\"");
    if (end == std::string::npos) return -1;
    // The frame may stand before the event's name, so the search steps back to the brace that
    // opens the object holding recording_end and reads on from there. From the start of the
    // timeline it would find an earlier event's frame.
    return number_after(timeline, "\"frame\":", timeline.rfind("{", end));
}

TEST_F(recorder_tool, a_plain_run_records_the_whole_advert_into_files_outside_tools_read) {
    const ran r = run(recorder_command("--gif " + at("run.gif") + " --y4m " + at("run.y4m") + " --timeline " +
                                       at("run.jsonl") + " --png-at 3.2=" + at("shown.png") + " --no-progress"));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string timeline = read_file(at("run.jsonl"));
    for (const char* phase : {"\"program_start\"", "\"reveal_end\"", "\"banner_character\"", "\"key_read\"",
                              "\"mode\":\"03h\"", "\"program_end\""})
        EXPECT_NE(timeline.find(phase), std::string::npos) << phase;
    const int64_t frames = recorded_frames(timeline);
    // 500 frames of 14.27 ms are about 7.1 s. The bound also stops the test on the -1 of a
    // timeline without its end, before that number reaches the sums below.
    ASSERT_GT(frames, 500);

    // Each outside tool checks what it reads; one that is missing is named
    // in a visible skip once the rest has been checked.
    std::vector<std::string> missing;
    for (const char* tool : {"gifsicle", "ffprobe", "identify"})
        if (!tool_exists(tool)) missing.push_back(tool);
    const auto have = [&](const char* tool) {
        return std::find(missing.begin(), missing.end(), tool) == missing.end();
    };

    // The GIF: looping, as many images as identify counts, delays adding up.
    if (have("gifsicle")) {
        const ran info = run("gifsicle --info " + at("run.gif"));
        ASSERT_EQ(info.status, 0) << info.out;
        EXPECT_NE(info.out.find("loop forever"), std::string::npos);
        const int64_t images = number_after(info.out, ".gif ");
        ASSERT_GT(images, 100) << info.out.substr(0, 200);
        EXPECT_NE(info.out.find("logical screen 640x480"), std::string::npos);
        int64_t total = 0, count = 0;
        // For "delay 1.25s", at + 6 is past the label, strtoll reads 1 and leaves end on the
        // point, and end + 1 reads 25: 125 hundredths. This needs the two decimals gifsicle
        // prints. Searching on from at + 1 leaves the counted match behind.
        for (size_t at = info.out.find("delay "); at != std::string::npos; at = info.out.find("delay ", at + 1), ++count) {
            char* end = nullptr;
            const int64_t whole = std::strtoll(info.out.c_str() + at + 6, &end, 10);
            total += whole * 100 + std::strtoll(end + 1, nullptr, 10);   // "0.03s": hundredths
        }
        EXPECT_EQ(count, images);
        EXPECT_LE(std::llabs(total - hundredths(frames)), images) << total << " vs " << hundredths(frames);
        // Stricter than the line above: the sum is exact only if rounding is carried from image to
        // image. Seventy frames last 99.88 hundredths, so 100 are due; rounded singly, at 1.43
        // each, they would give 70.
        EXPECT_EQ(total, hundredths(frames));
        if (have("identify")) {
            const ran id = run("identify -format '%wx%h\\n' " + at("run.gif") + " | wc -l");
            EXPECT_EQ(std::stoll(id.out), images);
        }
    }
    // The video: every display frame at the VGA's rate, 640 x 480, and
    // exactly header + frames of FRAME and 4:2:0 planes.
    const std::string y4m = read_file(at("run.y4m"));
    const std::string header = "YUV4MPEG2 W640 H480 F125875:1796 Ip A1:1 C420jpeg XCOLORRANGE=LIMITED\n";
    ASSERT_EQ(y4m.substr(0, header.size()), header);
    // A frame is six bytes, FRAME and its line end, then 307200 of luma and two chroma planes of
    // 76800: 460806 in all. A frame dropped, repeated or cut short changes the size.
    EXPECT_EQ(static_cast<int64_t>(y4m.size()),
              static_cast<int64_t>(header.size()) + frames * (6 + 640 * 480 * 3 / 2));
    if (have("ffprobe")) {
        const ran probe = run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                              "stream=width,height,nb_read_frames,r_frame_rate,color_range -of default=nw=1 " + at("run.y4m"));
        ASSERT_EQ(probe.status, 0) << probe.out;
        EXPECT_NE(probe.out.find("width=640"), std::string::npos) << probe.out;
        EXPECT_NE(probe.out.find("height=480"), std::string::npos) << probe.out;
        EXPECT_NE(probe.out.find("r_frame_rate=125875/1796"), std::string::npos) << probe.out;
        EXPECT_NE(probe.out.find("color_range=tv"), std::string::npos) << probe.out;   // studio range, as tagged
        EXPECT_NE(probe.out.find("nb_read_frames=" + std::to_string(frames)), std::string::npos) << probe.out;
    }
    if (have("identify")) {
        const ran id = run("identify " + at("shown.png"));
        EXPECT_EQ(id.status, 0) << id.out;
        EXPECT_NE(id.out.find("PNG 640x480"), std::string::npos) << id.out;
    }
    // GTEST_SKIP leaves the function, so it has to come after the other checks; a failure recorded
    // before it still fails the test.
    if (!missing.empty()) {
        std::string names;
        for (const std::string& tool : missing) names += " " + tool;
        GTEST_SKIP() << "not checked by outside tools, missing (scripts/install-deps installs them):" << names;
    }
}

TEST_F(recorder_tool, the_picture_after_the_reveal_is_the_picture_itself) {
    if (!tool_exists("compare")) GTEST_SKIP() << "ImageMagick is not installed";
    const ran r = run(recorder_command("--scale 1 --no-aspect --png-at 3.24=" + at("p.png")));
    ASSERT_EQ(r.status, 0) << r.out;
    // Below the banner's band, rows 27 to 199, nothing has moved yet.
    const std::string picture = std::string(VORLANMERE_SOURCE_DIR) + "/assets/boards/vorlanmere/picture.png";
    // compare writes its count of differing pixels (AE) to standard error, so run has to hand back
    // that stream too. The crop is 173 rows from row 27, which ends at row 199; null: throws the
    // difference image away.
    const ran diff = run("compare -metric AE '" + at("p.png") + "[320x173+0+27]' '" + picture +
                         "[320x173+0+27]' null:");
    EXPECT_EQ(diff.out, "0") << diff.out;
}

TEST_F(recorder_tool, the_same_arguments_give_the_same_bytes) {
    std::string outputs[2];
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        // The key at 3.5 s and the picture at 4 s both fall before the end at 5 s, so the
        // comparison covers what a key press changes. The runs differ only in their file names,
        // which must not show up inside a file.
        const ran r = run(recorder_command("--key-at 3.5=F1 --to 5 --scale 1 --gif " + at(("a" + n + ".gif").c_str()) +
                                           " --y4m " + at(("a" + n + ".y4m").c_str()) + " --timeline " +
                                           at(("a" + n + ".jsonl").c_str()) + " --png-at 4=" +
                                           at(("a" + n + ".png").c_str())));
        ASSERT_EQ(r.status, 0) << r.out;
        for (const char* ext : {".gif", ".y4m", ".jsonl", ".png"}) outputs[i] += read_file(at(("a" + n + ext).c_str()));
    }
    // Two runs that wrote next to nothing would be equal too. The comparison after this is a plain
    // truth check, as EXPECT_EQ would print the binary contents on a mismatch.
    EXPECT_GT(outputs[0].size(), 1000000u);
    EXPECT_TRUE(outputs[0] == outputs[1]);
}

TEST_F(recorder_tool, the_video_streams_to_standard_output_and_frames_go_to_numbered_pngs) {
    // head takes the header without its line end, 69 characters, and cat drains the rest, or the
    // recorder would be left writing into a broken pipe. Pixels of 5:6 make 320 x 200 fill a 4:3
    // screen.
    const ran r = run(recorder_command("--from 3 --to 3.2 --scale 1 --no-aspect --frames " + at("f%03d.png") +
                                       " --y4m - | { head -c 69; cat >/dev/null; }"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "YUV4MPEG2 W320 H200 F125875:1796 Ip A5:6 C420jpeg XCOLORRANGE=LIMITED");
    // 0.2 s is 14 frames of 14.27 ms.
    EXPECT_TRUE(fs::exists(at("f000.png")));
    // Numbers start from 000 at the --from time, not at the program's start, so the fourteenth
    // frame is f013.
    EXPECT_TRUE(fs::exists(at("f013.png")));
    EXPECT_FALSE(fs::exists(at("f014.png")));
}

TEST_F(recorder_tool, a_pipe_given_as_the_output_stays_a_pipe) {
    ASSERT_EQ(mkfifo(at("video").c_str(), 0600), 0);
    // Opening a pipe for writing waits for a reader, so cat starts first, in the background. The
    // recorder's status is kept in s because wait overwrites $?, and the wait lets cat finish
    // copy.y4m before it is read.
    const ran r = run("cat " + at("video") + " > " + at("copy.y4m") + " & " +
                      recorder_command("--to 0.1 --scale 1 --y4m " + at("video")) + "; s=$?; wait; exit $s");
    ASSERT_EQ(r.status, 0) << r.out;
    struct stat s {};
    // lstat looks at the name itself: a recorder that wrote a temporary file and renamed it over
    // the target would leave a regular file here.
    ASSERT_EQ(lstat(at("video").c_str(), &s), 0);
    EXPECT_TRUE(S_ISFIFO(s.st_mode));
    EXPECT_EQ(read_file(at("copy.y4m")).substr(0, 10), "YUV4MPEG2 ");
}

TEST_F(recorder_tool, help_and_version_answer_on_standard_output) {
    const ran help = run(recorder_command("--help"));
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: vorlanmere-record"), std::string::npos);
    const ran version = run(recorder_command("--version"));
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(version.out.rfind("vorlanmere-record ", 0), 0u) << version.out;
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '.'), 2) << version.out;
}

TEST_F(recorder_tool, bad_arguments_are_named_and_leave_no_file) {
    struct c {
        std::string args;
        int status;
    };
    const std::string gif = " --gif " + at("out.gif");
    // Status 2 is for a command line wrong in itself, including one that asks for no output; 1 is
    // for outputs that cannot be made. Cases that also name a writable output would show a file
    // left behind.
    const std::vector<c> cases = {
        {"--bogus" + gif, 2},
        {"--to soon" + gif, 2},
        {"--to -1" + gif, 2},
        {"--hold 99999" + gif, 2},
        {"--key-at 5=Hyper" + gif, 2},
        {"--scale 9" + gif, 2},
        {"" , 2},
        {"--gif " + at("no/such/dir/out.gif"), 1},
        {"--png-at 100=" + at("late.png") + gif + " --y4m " + at("out.y4m"), 1},
        {"--y4m " + at("out.y4m") + " --png-at 2=" + at("nowhere/p.png"), 1},
    };
    for (const c& k : cases) {
        const ran r = run(recorder_command(k.args));
        EXPECT_EQ(r.status, k.status) << k.args << "\n" << r.out;
        EXPECT_NE(r.out.find("vorlanmere-record: "), std::string::npos) << k.args;
        // gtest evaluates the message only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(files().empty()) << k.args << ": left " << files().front();
    }
}

TEST_F(recorder_tool, an_unwritable_directory_is_refused_before_the_run) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    fs::create_directory(dir / "locked");
    chmod((dir / "locked").c_str(), 0500);
    const ran r = run(recorder_command("--gif " + at("locked/a.gif")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Permission denied"), std::string::npos) << r.out;
    // The checks above are EXPECTs, which do not return on failure, so the directory gets its
    // write permission back either way.
    chmod((dir / "locked").c_str(), 0700);
}

}  // namespace
