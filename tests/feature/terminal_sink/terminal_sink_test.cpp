// The console's output on the host's standard output: plain UTF-8 into a
// pipe, SGR colours under a terminal, and no harm from an output that is
// closed or whose reader has gone. Each run is a child process whose
// standard output is what the test looks at.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "board_names.h"
#include "display/platform.h"
#include "feature/headless/headless_host.h"
#include "feature/terminal_sink/terminal_sink.h"
#include "../../notice.h"

namespace {

void write_notice() {
    console_text_colour(7);
    console_write(text_test::notice_line_1);
    console_write(text_test::notice_line_2);
    console_write(text_test::notice_line_3);
}

// In the child: runs the notice with standard output as it was set up;
// the exit status says whether the sink still worked afterwards.
[[noreturn]] void run_notice_and_exit() {
    signal(SIGPIPE, SIG_DFL);
    pc::machine m{dos_program_name};
    hosts::terminal_sink sink;
    m.set_console_sink(&sink);
    headless::headless_host host;
    headless::run_program(m, host, write_notice);
    sink.finish();
    _exit(sink.working() ? 10 : 20);
}

std::string read_all(int fd) {
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return out;   // end of file, or EIO once a pty's child is gone
        }
    }
}

int exit_status(pid_t child) {
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string without_sgr_and_cr(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
            i += 2;
            while (i < s.size() && s[i] != 'm') ++i;
        } else if (s[i] != '\r') {
            out += s[i];
        }
    }
    return out;
}

TEST(terminal_sink, a_pipe_gets_the_notice_as_plain_utf8) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(p[1], 1);
        close(p[0]);
        close(p[1]);
        run_notice_and_exit();
    }
    close(p[1]);
    const std::string out = read_all(p[0]);
    close(p[0]);
    EXPECT_EQ(exit_status(child), 10);
    EXPECT_EQ(out, text_test::notice_utf8);
}

TEST(terminal_sink, a_terminal_gets_the_notice_in_colour) {
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) run_notice_and_exit();
    const std::string out = read_all(master);
    close(master);
    EXPECT_EQ(exit_status(child), 10);
    EXPECT_NE(out.find("\x1b[0;37;40m│▌█  Vorlanmere  █▐│\x1b[0m"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[0;37;40mAdvert coded for Vorlanmere BBS\x1b[0m"), std::string::npos) << out;
    EXPECT_EQ(without_sgr_and_cr(out), text_test::notice_utf8);
}

TEST(terminal_sink, a_pipe_whose_reader_has_gone_does_not_stop_the_program) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    close(p[0]);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(p[1], 1);
        close(p[1]);
        run_notice_and_exit();
    }
    close(p[1]);
    EXPECT_EQ(exit_status(child), 20);   // the sink gave up, the program ran to its end
}

TEST(terminal_sink, a_closed_output_does_not_stop_the_program) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(1);
        run_notice_and_exit();
    }
    EXPECT_EQ(exit_status(child), 20);
}

struct sgr_case {
    uint8_t attribute;
    const char* sgr;
};

class terminal_colours : public testing::TestWithParam<sgr_case> {};

// PC colours run blue, green, red in their bits; a terminal's run red,
// green, blue. Bright foregrounds take the 90s, blink is SGR 5.
TEST_P(terminal_colours, carry_the_attribute) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    {
        hosts::terminal_sink sink(slave);
        ASSERT_TRUE(sink.colour());
        sink.write("x\n", 2, GetParam().attribute);
    }
    close(slave);
    const std::string out = read_all(master);
    close(master);
    EXPECT_EQ(out, std::string("\x1b[") + GetParam().sgr + "mx\x1b[0m\r\n");
}

INSTANTIATE_TEST_SUITE_P(attributes, terminal_colours,
                         testing::Values(sgr_case{0x07, "0;37;40"}, sgr_case{0x1E, "0;93;44"},
                                         sgr_case{0x4F, "0;97;41"}, sgr_case{0x86, "0;33;40;5"},
                                         sgr_case{0x62, "0;32;43"}, sgr_case{0x38, "0;90;46"}),
                         [](const testing::TestParamInfo<sgr_case>& c) {
                             const char* hex = "0123456789ABCDEF";
                             const uint8_t a = c.param.attribute;
                             return std::string("attribute_") + hex[a >> 4] + hex[a & 15];
                         });

TEST(terminal_sink, control_bytes_and_the_prompt_after_the_program) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    {
        hosts::terminal_sink sink(p[1]);
        EXPECT_FALSE(sink.colour());
        const char bytes[] = "a\a\r\x01\x7F\b\tz\r\nC:\\>";
        sink.write(bytes, sizeof bytes - 1, 0x07);
    }   // finishing ends the unfinished prompt line for the shell
    close(p[1]);
    EXPECT_EQ(read_all(p[0]), "a☺⌂\b○z\nC:\\>\n");
    close(p[0]);
}

}  // namespace
