// What vorlanmere-record says: progress and its summary, on a terminal
// and off one, refusals that need a terminal to show, and reasons.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tool_fixture.h"

// Starts the recorder as a child process and checks what it prints and how it exits. Where the
// answer depends on standard output being a terminal, run_on_terminal gives the child one end of a
// pseudo-terminal, reads the other until the output ends, and hands back text and status. The
// remaining tests read the joined output of run(), and the last holds the help text against the
// manual page's source.
extern char** environ;

namespace {

using namespace recorder_tool_test;

// have_terminal tells a machine without pseudo-terminals, where a test skips, from a recorder that
// did not run, which leaves status at -1 and fails the test.
struct on_terminal {
    bool have_terminal = false;   // a pseudo-terminal could be made
    int status = -1;
    std::string terminal;   // what reached the terminal
    std::string err;        // standard error, when it is not the terminal
};

// Runs the recorder with standard output, and standard error too when
// `both`, on a new pseudo-terminal.
on_terminal run_on_terminal(const std::vector<std::string>& args, bool both) {
    on_terminal result;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    int err_pipe[2];
    if (slave < 0 || pipe(err_pipe) != 0) return result;
    result.have_terminal = true;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, slave, 1);
    posix_spawn_file_actions_adddup2(&files, both ? slave : err_pipe[1], 2);
    std::vector<char*> argv{const_cast<char*>(RECORDER_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, RECORDER_PROGRAM, &files, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    // The parent's copies must go before the reads: the pipe ends only once no write end is open,
    // and the master only once no one holds the slave. With either left open the loops below would
    // wait for ever.
    close(slave);
    close(err_pipe[1]);
    if (!spawned) return result;
    char buffer[4096];
    // On Linux a master whose slave is closed gives an error, EIO, and not a zero read, so both
    // count as the end of the output.
    ssize_t n;
    while ((n = read(master, buffer, sizeof buffer)) > 0) result.terminal.append(buffer, static_cast<size_t>(n));
    while ((n = read(err_pipe[0], buffer, sizeof buffer)) > 0) result.err.append(buffer, static_cast<size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    close(err_pipe[0]);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST_F(recorder_tool, the_video_is_not_poured_into_a_terminal) {
    const on_terminal t = run_on_terminal({"--y4m", "-", "--to", "0.5"}, false);
    if (!t.have_terminal) GTEST_SKIP() << "no pseudo-terminal here";
    EXPECT_EQ(t.status, 2) << t.err;
    EXPECT_NE(t.err.find("standard output is a terminal"), std::string::npos) << t.err;
    EXPECT_NE(t.err.find("| ffmpeg"), std::string::npos) << t.err;
    // YUV4MPEG2 opens a y4m stream, so its absence shows that not even the header reached the
    // terminal.
    EXPECT_EQ(t.terminal.find("YUV4MPEG2"), std::string::npos);
    // The timeline is text, and may go to the terminal.
    EXPECT_EQ(run_on_terminal({"--timeline", "-", "--to", "0.5"}, false).status, 0);
}

TEST_F(recorder_tool, progress_on_a_terminal_starts_at_once_and_ends_in_a_summary) {
    // Standard error is the terminal too here, so progress and summary land in t.terminal
    // whichever stream carries them.
    const on_terminal t = run_on_terminal({"--gif", at("a.gif"), "--to", "3", "--scale", "1"}, true);
    if (!t.have_terminal) GTEST_SKIP() << "no pseudo-terminal here";
    ASSERT_EQ(t.status, 0) << t.terminal;
    // One line rewritten in place, from the start, of a known length.
    EXPECT_EQ(t.terminal.rfind("\rvorlanmere-record: 0.0 of 3.0 s (0%)", 0), 0u) << t.terminal;
    // Erases to the end of the line, so that a shorter text leaves no tail of a longer one.
    EXPECT_NE(t.terminal.find("\033[K"), std::string::npos);
    // At about 70.09 frames a second, frames 0 to 210 start before 3 s; those 211 frames last 3.01
    // s, a little past --to.
    const size_t summary =
        t.terminal.find("vorlanmere-record: wrote " + at("a.gif") + ": 3.01 s of the advert, 211 frames");
    EXPECT_NE(summary, std::string::npos) << t.terminal;
    // The search starts at the summary, so a match in the progress before it does not count.
    EXPECT_NE(t.terminal.find("x real time)", summary), std::string::npos) << t.terminal;
}

TEST_F(recorder_tool, progress_elsewhere_is_plain_lines_when_asked_for) {
    const ran quiet = run(recorder_command("--timeline " + at("t.jsonl") + " --to 2"));
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "") << "not asked for, not on a terminal";
    const ran r = run(recorder_command("--timeline " + at("t.jsonl") + " --progress"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find('\r'), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\033'), std::string::npos) << r.out;
    // A plain run's length is known before it runs: 11.86 s.
    EXPECT_EQ(r.out.rfind("vorlanmere-record: 0.0 of 11.9 s (0%), 1 frame\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("vorlanmere-record: wrote " + at("t.jsonl") + ": 11.86 s of the advert"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.back(), '\n');
}

TEST_F(recorder_tool, messages_give_reasons_in_one_voice) {
    struct c {
        std::string args;
        int status;
        std::string says;
    };
    // /dev/full fails a write with ENOSPC, as a full disk would. The --hold case exits with 0: the
    // hold is shortened, not refused.
    const std::vector<c> cases = {
        {"--gif /dev/full --to 1", 1, "vorlanmere-record: /dev/full: No space left on device\n"},
        {"--gif " + at("a.gif") + " --from 20", 1, "vorlanmere-record: --from 20: the run ended at 11.85681 s"},
        {"--timeline " + at("t.jsonl") + " --hold 595", 0,
         "vorlanmere-record: --hold 595: cut short at the limit of 600 s (the advert ended at 9.8"},
    };
    for (const c& k : cases) {
        const ran r = run(recorder_command(k.args));
        EXPECT_EQ(r.status, k.status) << k.args << "\n" << r.out;
        EXPECT_EQ(r.out.rfind(k.says, 0), 0u) << k.args << "\n" << r.out;
    }
}

// Every option --help names has its entry in the manual page.
TEST(recorder_manual, describes_every_option_the_help_names) {
    const std::string manual =
        read_file(std::string(VORLANMERE_SOURCE_DIR) + "/src/programs/recorder/vorlanmere-record.6");
    const ran help = run(recorder_command("--help"));
    ASSERT_EQ(help.status, 0);
    int options = 0;
    for (size_t at = help.out.find("  --"); at != std::string::npos; at = help.out.find("  --", at + 1)) {
        const size_t end = help.out.find_first_of(" =,\n", at + 2);
        std::string name = help.out.substr(at + 2, end - at - 2);
        std::string escaped;
        // The manual's source writes a hyphen as \-, so --key-at is looked up as \-\-key\-at.
        for (char ch : name) escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
        EXPECT_NE(manual.find(escaped), std::string::npos) << name;
        ++options;
    }
    // Guards the loop: were the help laid out otherwise, it might find no names and pass without
    // checking anything.
    EXPECT_GT(options, 15);
}

}  // namespace
