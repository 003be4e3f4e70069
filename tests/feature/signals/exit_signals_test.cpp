// The exit signals under each program's rules, each case in a child of
// its own (the handlers are the whole process's): what the flag says,
// when the program ends at once, with which status, and whether what must
// be put back was put back first.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "feature/signals/exit_signals.h"

namespace {

int put_back_pipe = -1;

// Tells the parent it ran, and whether the line was gone by then.
void put_back() {
    const char done = signals::hung_up() ? 'h' : 'p';
    [[maybe_unused]] const ssize_t n = write(put_back_pipe, &done, 1);
}

struct outcome {
    bool ended_at_once = false;   // _exit from the handler, before the case's own end
    int status = -1;              // the exit status when it did
    int flag = -1;                // exit_signal() when it did not
    bool hung_up = false;         // hung_up(), where the child ended by itself or put back
    bool put_back = false;        // before_ending_at_once ran
};

// Raises `sent` in a child that caught them under `rules`; the child ends
// with 64 + exit_signal() (+ 32 when hung_up()) if none ended it, which
// no status of an end at once (0, 128 + a signal) can be.
outcome run(signals::exit_rules rules, std::initializer_list<int> sent, bool hang_up_ignored = false) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        put_back_pipe = fds[1];
        if (hang_up_ignored) std::signal(SIGHUP, SIG_IGN);
        rules.before_ending_at_once = put_back;
        signals::catch_exit_signals(rules);
        for (const int s : sent) raise(s);
        _exit(64 + signals::exit_signal() + (signals::hung_up() ? 32 : 0));
    }
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    char byte = 0;
    outcome o;
    o.put_back = read(fds[0], &byte, 1) == 1;
    o.hung_up = byte == 'h';
    close(fds[0]);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    const int code = WEXITSTATUS(status);
    if (code >= 64 && code < 128) {
        o.hung_up = code >= 96 || o.hung_up;
        o.flag = code - 64 - (o.hung_up ? 32 : 0);
    } else {
        o.ended_at_once = true;
        o.status = code;
    }
    return o;
}

const signals::exit_rules window{.end_at_once_when_stuck = true};
const signals::exit_rules recorder{.keep_ignored = true};
const signals::exit_rules terminal{
    .end_at_once_when_stuck = true, .quit_too = true, .hang_up_is_no_failure = true};

TEST(exit_signals, one_signal_only_raises_the_flag) {
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
        for (const auto& rules : {window, recorder, terminal}) {
            const outcome o = run(rules, {s});
            EXPECT_FALSE(o.ended_at_once) << s;
            EXPECT_EQ(o.flag, s);
            EXPECT_EQ(o.hung_up, s == SIGHUP) << s;
            EXPECT_FALSE(o.put_back) << s;
        }
    }
    EXPECT_EQ(run(terminal, {SIGQUIT}).flag, SIGQUIT);
}

TEST(exit_signals, a_second_signal_ends_at_once_with_the_first_s_status_after_putting_back) {
    const struct {
        const char* name;
        signals::exit_rules rules;
        int first, second;
        int status;
    } cases[] = {
        {"window, SIGTERM then SIGINT", window, SIGTERM, SIGINT, 128 + SIGTERM},
        {"window, SIGHUP then SIGINT", window, SIGHUP, SIGINT, 128 + SIGHUP},
        {"terminal, SIGINT then SIGTERM", terminal, SIGINT, SIGTERM, 128 + SIGINT},
        {"terminal, SIGQUIT then SIGINT", terminal, SIGQUIT, SIGINT, 128 + SIGQUIT},
        {"terminal, a hang-up then SIGTERM", terminal, SIGHUP, SIGTERM, 0},
    };
    for (const auto& c : cases) {
        const outcome o = run(c.rules, {c.first, c.second});
        EXPECT_TRUE(o.ended_at_once) << c.name;
        EXPECT_EQ(o.status, c.status) << c.name;
        EXPECT_TRUE(o.put_back) << c.name;
    }
    // A hang-up that comes second is a hang-up all the same: the line is
    // gone by the time the terminal is put back.
    const outcome late = run(terminal, {SIGINT, SIGHUP});
    EXPECT_EQ(late.status, 128 + SIGINT);
    EXPECT_TRUE(late.put_back && late.hung_up);
    EXPECT_FALSE(run(terminal, {SIGINT, SIGTERM}).hung_up);
}

TEST(exit_signals, the_recorder_waits_and_leaves_an_ignored_hang_up_ignored) {
    const outcome waits = run(recorder, {SIGTERM, SIGINT});
    EXPECT_FALSE(waits.ended_at_once);
    EXPECT_EQ(waits.flag, SIGTERM) << "the first signal is the one told";
    const outcome ignored = run(recorder, {SIGHUP}, true);
    EXPECT_EQ(ignored.flag, 0);
    EXPECT_FALSE(ignored.hung_up);
    // The window takes a hang-up even when it was started with it ignored.
    EXPECT_EQ(run(window, {SIGHUP}, true).flag, SIGHUP);
}

TEST(exit_signals, sigquit_is_the_terminal_s_alone) {
    // Under the window's rules SIGQUIT keeps its default: the child dies of it.
    const pid_t pid = fork();
    if (pid == 0) {
        signals::catch_exit_signals(window);
        struct sigaction quit {};
        sigaction(SIGQUIT, nullptr, &quit);
        _exit(quit.sa_handler == SIG_DFL ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(exit_signals, exit_status_is_128_and_the_signal_but_a_hang_up_where_it_is_no_failure) {
    const pid_t pid = fork();
    if (pid == 0) {
        signals::catch_exit_signals(terminal);
        const bool terminal_ok = signals::exit_status(SIGHUP) == 0 && signals::exit_status(SIGTERM) == 128 + SIGTERM;
        signals::catch_exit_signals(window);
        const bool window_ok = signals::exit_status(SIGHUP) == 128 + SIGHUP;
        _exit(terminal_ok && window_ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
