// What vorlanmere-record does to the disk: what cannot work is refused
// before the run; a run that fails, or is stopped by a signal, leaves
// the disk as it found it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tool_fixture.h"

// Gives the recorder a folder with known contents, runs it, and looks at what the folder holds
// afterwards. Where nothing may change, a test prepares its files, takes disk() as the snapshot,
// and then runs; taken earlier, the snapshot would miss the test's own files. Exit status tells
// the cases apart: 2 for a command line refused before the run, 1 for a run that failed, 128 plus
// the number for a signal that was caught. stopped_by interrupts a recorder while it writes, and
// leftover fakes the hidden folders that a dead run can leave for a later one to find.
extern char** environ;

namespace {

using namespace recorder_tool_test;

TEST_F(recorder_tool, two_outputs_naming_one_file_are_refused_before_the_run) {
    fs::create_directory(dir / "o");
    // The link dangles, as o/a.gif does not exist: the clash can be seen only from where the link
    // leads, not by comparing existing files.
    fs::create_symlink("a.gif", dir / "o" / "link.gif");
    // A link to a frame not written yet.
    fs::create_directory(dir / "o" / "fd2");
    // A relative target counts from the link's own folder, so this leads to frame 3 of --frames
    // o/fd2, the last case below.
    fs::create_symlink("fd2/frame-000003.png", dir / "o" / "gl2.gif");
    const std::string o = at("o");
    // Pairs that clash by the same name, by another spelling of the path, through a link, or
    // through a number the frame pattern will reach: 007.png is frame 7 of %03d.png, and a run to
    // 1 s has about 70.
    const std::vector<std::string> cases = {
        "--gif " + o + "/a.gif --y4m " + o + "/a.gif",
        "--timeline " + o + "/a.txt --png-at 3=" + o + "/a.txt",
        "--gif " + o + "/a.gif --y4m " + o + "/../o/./a.gif",
        "--gif " + o + "/a.gif --timeline " + o + "/link.gif",
        "--png-at 3=" + o + "/p.png --png-at 4=" + o + "/p.png",
        "--frames " + o + "/ --png-at 1=" + o + "/frame-000005.png",
        "--frames " + o + "/%03d.png --gif " + o + "/007.png",
        "--frames " + o + "/f --timeline " + o + "/f",
        "--frames " + o + "/fd2 --gif " + o + "/gl2.gif",
    };
    const std::string before = disk();
    for (const std::string& args : cases) {
        const ran r = run(recorder_command(args + " --to 1"));
        EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("vorlanmere-record: --"), std::string::npos) << r.out;
        EXPECT_EQ(disk(), before) << args;
    }
    // /dev/null keeps nothing, so it may take more than one output.
    EXPECT_EQ(run(recorder_command("--y4m /dev/null --timeline /dev/null --to 0.2")).status, 0);
}

TEST_F(recorder_tool, what_cannot_work_is_refused_before_the_run) {
    fs::create_directory(dir / "d");
    struct c {
        std::string args, says;
    };
    // A time equal to --to is refused as well, as the key at 5 with --to 5 shows: the end is not
    // part of the run. The folder no/such/ has a missing parent; one whose parent exists, like
    // shots/ further down, is made.
    const std::vector<c> cases = {
        {"--gif " + at("d"), "is a directory"},
        {"--gif " + at("d") + "/", "is a directory"},
        {"--png-at 3=" + at("d"), "is a directory"},
        {"--to 5 --png-at 6=" + at("p.png"), "--png-at 6: the run ends at --to 5"},
        {"--to 5 --key-at 4 --key-at 5=h --timeline " + at("t.jsonl"), "--key-at 5: the run ends at --to 5"},
        {"--frames " + at("no/such/") + " --to 1", "--frames"},
        {"--frames " + at("a%d") + "/f.png --to 0.2", "the %d belongs in the file's name"},
        {"--gif " + at("a.gif") + " --gif " + at("b.gif"), "'--gif' given twice"},
        {"--gif " + at("a.gif") + " --to 3 --to 4", "'--to' given twice"},
        {"--gif " + at("a.gif") + " --progress --no-progress", "contradict"},
    };
    const std::string before = disk();
    for (const c& k : cases) {
        const ran r = run(recorder_command(k.args));
        EXPECT_EQ(r.status, 2) << k.args << "\n" << r.out;
        EXPECT_NE(r.out.find(k.says), std::string::npos) << k.args << "\n" << r.out;
        EXPECT_EQ(disk(), before) << k.args;
    }
}

TEST_F(recorder_tool, a_failed_run_leaves_older_files_whole_and_nothing_of_its_own) {
    // A first run's frames, and a file of the user's among them.
    fs::create_directory(dir / "f");
    ASSERT_EQ(run(recorder_command("--frames " + at("f") + " --to 0.5 --scale 1")).status, 0);
    std::ofstream(dir / "f" / "notes.txt") << "mine\n";
    std::ofstream(dir / "keep.png") << "not a picture, but the user's\n";
    std::ofstream(dir / "run.gif") << "an older GIF\n";
    const std::string before = disk();
    ASSERT_NE(before.find("f/frame-000034.png"), std::string::npos) << before;
    // Each fails after the run, once everything else has been written.
    for (const std::string& args : {
             "--png-at 3=" + at("keep.png") + " --png-at 20=" + at("x.png"),
             "--frames " + at("f") + " --from 11.5 --png-at 20=" + at("x.png") + " --gif " + at("run.gif"),
             "--frames " + at("new") + "/ --gif " + at("run.gif") + " --from 30",
         }) {
        // No --to is given, so 20 s and 30 s are not refused up front as above: the run goes to
        // its end at 11.85681 s and fails there, with 1 and not 2.
        const ran r = run(recorder_command(args + " --scale 1"));
        EXPECT_EQ(r.status, 1) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("the run ended at 11.85681 s, before that time"), std::string::npos) << r.out;
        EXPECT_EQ(disk(), before) << args;
    }
}

TEST_F(recorder_tool, frames_go_into_a_folder_it_makes) {
    const ran r = run("cd " + dir.string() + " && " + recorder_command("--frames shots/ --from 3.2 --to 4 --scale 1"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame-000000.png"));
    // Numbers start at 0 wherever --from is. At about 70.09 frames a second, frames 225 to 280 of
    // the run start between 3.2 s and 4 s: 56 files, 0 to 55.
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame-000055.png"));
    EXPECT_FALSE(fs::exists(dir / "shots" / "frame-000056.png"));
    EXPECT_EQ(files().size(), 1u);   // nothing hidden left beside it
}

TEST_F(recorder_tool, a_folder_of_frames_ends_with_this_runs_frames_alone) {
    // An earlier run's frames at another size, and files the pattern does not name.
    ASSERT_EQ(run(recorder_command("--frames " + at("s2") + "/ --to 2 --scale 2")).status, 0);
    ASSERT_TRUE(fs::exists(dir / "s2" / "frame-000140.png"));
    // Near misses of the six-digit name: one digit, seven digits, and something after .png.
    for (const char* name : {"notes.txt", "frame-1.png", "frame-0000200.png", "frame-000200.png.bak"})
        std::ofstream(dir / "s2" / name) << "the user's\n";
    fs::create_directory(dir / "s2" / "frame-000300.png");   // not a file: never removed
    const ran r = run(recorder_command("--frames " + at("s2") + "/ --from 1 --to 1.2 --scale 1"));
    ASSERT_EQ(r.status, 0) << r.out;
    // The run to 2 s left 141 frames, 0 to 140. This one writes 14, 0 to 13, under the same names,
    // so the other 127 go.
    EXPECT_NE(r.out.find("--frames: removed 127 frames of an earlier run"), std::string::npos) << r.out;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "s2")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"frame-0000200.png"};
    for (int n = 0; n < 14; ++n) expected.push_back("frame-0000" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".png");
    for (const char* name : {"frame-000200.png.bak", "frame-000300.png", "frame-1.png", "notes.txt"}) expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    if (tool_exists("identify")) {
        const ran sizes = run("identify -format '%w\n' " + at("s2") + "/frame-0000*.png | sort -u");
        EXPECT_EQ(sizes.out, "320\n") << "one size";
    }
}

TEST_F(recorder_tool, links_are_followed_and_standard_output_written_through) {
    // A link to a file: the file is replaced, the link stays a link.
    std::ofstream(dir / "real.jsonl") << "older\n";
    fs::create_symlink("real.jsonl", dir / "link.jsonl");
    ASSERT_EQ(run(recorder_command("--timeline " + at("link.jsonl") + " --to 0.2")).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.jsonl"));
    EXPECT_EQ(read_file(dir / "real.jsonl").rfind("{\"t\":0.000000", 0), 0u);
    // /dev/stdout is the file the shell opened: appended to, not replaced.
    std::ofstream(dir / "out.y4m") << "before\n";
    // The shell's >> opens the file for appending, so the video must follow the line already
    // there; replacing the file by name would lose that line.
    const ran r = run(recorder_command("--y4m /dev/stdout --to 0.1 --scale 1") + " >> " + at("out.y4m"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(read_file(dir / "out.y4m").rfind("before\nYUV4MPEG2 W320", 0), 0u);
}

// Starts the recorder with the signals at their defaults (a shell would
// have background jobs ignore SIGINT) and stops it with `signal` once it
// has begun writing.
int stopped_by(const std::vector<std::string>& args, int signal, const fs::path& watch) {
    std::vector<char*> argv{const_cast<char*>(RECORDER_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    // The set takes effect only with POSIX_SPAWN_SETSIGDEF among the flags, set next; without it
    // the child would go on ignoring signals its parent ignores.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    if (posix_spawn(&pid, RECORDER_PROGRAM, nullptr, &attributes, argv.data(), environ) != 0) return -1;
    posix_spawnattr_destroy(&attributes);
    // Files appear in hidden folders beside the outputs once the run
    // writes them.
    const auto hidden = [](const fs::path& p) { return p.filename().string()[0] == '.'; };
    const auto started = std::chrono::steady_clock::now();
    for (bool writing = false; !writing && std::chrono::steady_clock::now() - started < std::chrono::seconds(20);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A hidden folder alone is not enough: there must be a regular file that is in one or is
        // itself hidden, so that the signal finds something to clean up.
        for (const auto& e : fs::recursive_directory_iterator(watch))
            if (fs::is_regular_file(e.path()) && (hidden(e.path()) || hidden(e.path().parent_path()))) writing = true;
    }
    // Gives the run time to get further into its files, so the signal lands in the middle of the
    // writing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    // A recorder that catches the signal exits by itself with 128 plus its number, 143 for
    // SIGTERM; one killed outright, as by SIGKILL, has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(recorder_tool, a_signal_removes_what_the_run_wrote_and_exits_128_plus_its_number) {
    std::ofstream(dir / "run.gif") << "an older GIF\n";
    const std::string before = disk();
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // --no-key and --to 300 make the run long enough to be still writing when the signal
        // comes. An older run.gif exists and must survive, while run.jsonl must not appear.
        const std::vector<std::string> streams = {"--gif", at("run.gif"), "--timeline", at("run.jsonl"), "--no-key",
                                                  "--to", "300", "--scale", "1", "--no-progress"};
        EXPECT_EQ(stopped_by(streams, signal, dir), 128 + signal) << signal;
        EXPECT_EQ(disk(), before) << signal;
        // The same with a folder of frames that does not exist yet, so shots/ itself must be gone
        // afterwards.
        const std::vector<std::string> frames = {"--frames", at("shots") + "/", "--png-at", "200=" + at("p.png"),
                                                 "--no-key", "--to", "300", "--scale", "4"};
        EXPECT_EQ(stopped_by(frames, signal, dir), 128 + signal) << signal;
        EXPECT_EQ(disk(), before) << signal;
    }
}

}  // namespace

namespace {

using namespace recorder_tool_test;

// A hidden folder as a run leaves it, with `files` in it, last changed
// `age` ago.
void leftover(const fs::path& path, const std::vector<std::string>& files, std::chrono::hours age) {
    fs::create_directory(path);
    for (const std::string& f : files) std::ofstream(path / f) << "part of a run\n";
    // Measured back from the time the file system has just given the folder, so no other clock
    // comes in.
    const auto when = fs::last_write_time(path) - age;
    for (const std::string& f : files) fs::last_write_time(path / f, when);
    // Must come after the files are made: making a file in the folder sets the folder's time anew.
    fs::last_write_time(path, when);
}

TEST_F(recorder_tool, a_killed_runs_hidden_folder_goes_with_the_next_run_into_its_folder) {
    const std::vector<std::string> first = {"--gif", at("a.gif"), "--no-key", "--to", "300", "--scale", "4"};
    // SIGKILL cannot be caught, so the recorder has no chance to clean up and its hidden folder
    // stays behind.
    EXPECT_EQ(stopped_by(first, SIGKILL, dir), -1);
    std::vector<std::string> hidden;
    for (const auto& e : fs::directory_iterator(dir)) hidden.push_back(e.path().filename().string());
    ASSERT_EQ(hidden.size(), 1u);
    ASSERT_EQ(hidden[0].rfind(".vorlanmere-record-", 0), 0u);
    const ran next = run(recorder_command("--gif " + at("b.gif") + " --to 0.2"));
    ASSERT_EQ(next.status, 0) << next.out;
    EXPECT_NE(next.out.find("removed " + at(hidden[0].c_str()) + ", left by a recorder that was stopped"), std::string::npos)
        << next.out;
    EXPECT_EQ(files(), std::vector<std::string>{"b.gif"});
}

TEST_F(recorder_tool, only_provably_dead_runs_leftovers_are_removed) {
    using std::chrono::hours;
    struct c {
        const char* name;
        std::vector<std::string> files;
        hours age;
        bool removed;
        const char* says;   // "" for nothing
    };
    // An unmarked folder goes by age: at 1 hour it is kept, at 25 hours removed. With .locked in
    // it even a new one is removed, but .older-0 or .retired-3 keeps the folder and has it
    // reported. The names taken up have six characters after the prefix, like Mark01; toolong has
    // seven, and stays even at 48 hours.
    const std::vector<c> cases = {
        // Marked: its lock, free now, was held from the mark on.
        {".vorlanmere-record-Mark01", {".locked", "a.gif", ".a.gif.part-x1Y2z3"}, hours(0), true, "removed"},
        // Unmarked: a run of an older recorder, or one being made.
        {".vorlanmere-record-Young1", {"a.gif"}, hours(1), false, ""},
        {".vorlanmere-record-Old001", {"a.gif"}, hours(25), true, "removed"},
        // What the recorder would not leave, or could lose older files.
        {".vorlanmere-record-Commit", {".locked", "a.gif", ".older-0"}, hours(0), false, "while putting its files in place"},
        {".vorlanmere-record-Retire", {".locked", ".retired-3"}, hours(0), false, "while putting its files in place"},
        // Not of the recorder's naming.
        {".vorlanmere-record-toolong", {".locked"}, hours(48), false, ""},
        {".vorlanmere-recorder-1", {".locked"}, hours(48), false, ""},
    };
    for (const c& k : cases) leftover(dir / k.name, k.files, k.age);
    fs::create_directories(dir / ".vorlanmere-record-Inside" / "folder");
    // Carries the mark of a dead run, so it is the folder inside that saves it.
    std::ofstream(dir / ".vorlanmere-record-Inside" / ".locked");
    // A link named like one is not followed.
    fs::create_directory(dir / "elsewhere");
    // With the mark here, following the link would find what looks like a dead run's folder.
    std::ofstream(dir / "elsewhere" / ".locked");
    fs::create_directory_symlink("elsewhere", dir / ".vorlanmere-record-Link01");

    const ran r = run(recorder_command("--timeline " + at("t.jsonl") + " --to 0.2"));
    ASSERT_EQ(r.status, 0) << r.out;
    for (const c& k : cases) {
        EXPECT_EQ(!fs::exists(dir / k.name), k.removed) << k.name;
        // The line that names the folder, if any.
        const size_t named = r.out.find(at(k.name));
        const size_t start = named == std::string::npos ? 0 : r.out.rfind('\n', named) + 1;
        // Takes just the line naming this folder, so a word printed about another one does not
        // count.
        const std::string line = named == std::string::npos ? "" : r.out.substr(start, r.out.find('\n', named) - start);
        if (*k.says) EXPECT_NE(line.find(k.says), std::string::npos) << k.name << "\n" << r.out;
        else EXPECT_EQ(line, "") << k.name;
    }
    EXPECT_TRUE(fs::exists(dir / ".vorlanmere-record-Inside" / "folder"));
    EXPECT_NE(r.out.find("holds more than files"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir / "elsewhere" / ".locked"));
    EXPECT_TRUE(fs::is_symlink(dir / ".vorlanmere-record-Link01"));
}

TEST_F(recorder_tool, a_running_recorders_hidden_folder_is_left_alone) {
    // Another run succeeds into the folder a long one is writing into;
    // then the long one is stopped, and cleans up after itself.
    const std::string hidden = "ls -A " + dir.string() + " | grep -q vorlanmere-record";
    // The loop waits for the long run's folder to appear before the short run starts. still.there
    // is made only if the short run succeeds and a hidden folder is still listed after it; then
    // the long run gets SIGTERM and its status is printed: 128 + 15 = 143.
    const ran r = run(recorder_command("--gif " + at("long.gif") + " --no-key --to 600 --no-progress") + " & long=$!; " +
                      "while ! " + hidden + "; do sleep 0.01; done; " +
                      recorder_command("--gif " + at("short.gif") + " --to 0.2") + " && " + hidden + " && touch " +
                      at("still.there") + "; kill -TERM $long; wait $long; echo status $?");
    EXPECT_EQ(r.out.find("removed"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("status 143"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir / "still.there"));
    EXPECT_TRUE(fs::exists(dir / "short.gif"));
    EXPECT_FALSE(fs::exists(dir / "long.gif"));
    // These are short.gif and still.there: the long run took its hidden folder with it.
    EXPECT_EQ(files().size(), 2u);
}

}  // namespace
