/*
 * Runs a program on a pseudo-terminal and records what it writes, and when, on a reader thread.
 * The constructor opens the terminal, forks and starts that thread, which adds to chunks_ under
 * lock_; output() copies them under the same lock, and all_output() and wait_for() build on that
 * copy. Keys and sizes go in through the master end, while standard error has a pipe of its own.
 * The slave end stays open here too, so the terminal's settings can still be read after the
 * program has ended.
 */
#include "pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace test_support {

// The monotonic clock is not moved when the system's time is set, so differences between two calls
// hold.
double seconds_now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

pty_run::pty_run(const std::string& program, const std::vector<std::string>& arguments, const pty_options& o)
    : answers_(o.answers) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(o.columns);
    size.ws_row = static_cast<unsigned short>(o.rows);
    size.ws_xpixel = static_cast<unsigned short>(o.width);
    size.ws_ypixel = static_cast<unsigned short>(o.height);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    // Read before the fork, while the program cannot yet have changed anything.
    tcgetattr(slave_, &before_);
    int error_fds[2];
    if (pipe(error_fds) != 0) return;
    start_ = seconds_now();
    pid_ = fork();
    if (pid_ == 0) {
        // Only a session leader without a terminal can take one as its controlling terminal, so
        // setsid comes before TIOCSCTTY.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, 0);
        dup2(slave_, 1);
        dup2(error_fds[1], 2);
        if (slave_ > 2) close(slave_);
        close(master_);
        close(error_fds[0]);
        std::vector<std::string> env = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8", "TERM=xterm-256color"};
        for (const auto& e : o.environment) {
            // The name keeps its equals sign: TERM=vt100 replaces the entry that starts with TERM=
            // and would leave one starting with TERMINFO= alone.
            const std::string name = e.substr(0, e.find('=') + 1);
            std::erase_if(env, [&](const std::string& v) { return v.rfind(name, 0) == 0; });
            env.push_back(e);
        }
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        // Pointers are taken only once env is complete, since adding to it may move its strings.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only if execve fails; _exit leaves without running the exit handlers copied from
        // the test.
        _exit(127);
    }
    close(error_fds[1]);
    error_pipe_ = error_fds[0];
    reader_ = std::thread([this] { read_output(); });
}

// A program not yet waited for is killed and reaped first. The reader is joined before the
// descriptors are closed, because it still polls master_ until then.
pty_run::~pty_run() {
    if (pid_ > 0 && status_ < 0) {
        kill(pid_, SIGKILL);
        wait(5);
    }
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    for (const int fd : {master_, slave_, error_pipe_})
        if (fd >= 0) close(fd);
}

void pty_run::read_output() {
    std::string heard;
    bool answered = false;
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        // The wait is 20 ms at most, so stop_ is seen soon even when the program is silent.
        if (poll(&p, 1, 20) <= 0) continue;
        char buffer[65536];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) continue;
        const double at = seconds_now() - start_;
        {
            std::lock_guard<std::mutex> hold(lock_);
            chunks_.push_back({at, std::string(buffer, static_cast<size_t>(n))});
        }
        if (!answered && !answers_.empty()) {
            heard.append(buffer, static_cast<size_t>(n));
            // The search covers everything heard so far, so a question split over two reads is
            // still found. It is answered once only.
            if (heard.find("\x1b[c") != std::string::npos) {
                answered = true;
                type(answers_);
            }
        }
    }
}

void pty_run::type(const std::string& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }

void pty_run::signal(int sig) { kill(pid_, sig); }

void pty_run::resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // A changed size makes the kernel send SIGWINCH to the terminal's foreground processes.
    ioctl(master_, TIOCSWINSZ, &size);
}

int pty_run::wait(double timeout) {
    // A child can be reaped only once, so later calls return the status kept from the first.
    if (status_ >= 0) return status_;
    const double until = seconds_now() + timeout;
    while (seconds_now() < until) {
        int s = 0;
        if (waitpid(pid_, &s, WNOHANG) == pid_) {
            // An exit gives its own code and a signal 128 plus its number: SIGTERM, 15, gives 143.
            status_ = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
            // What it wrote last is read before the status is given.
            const double settle = seconds_now() + 0.2;
            while (seconds_now() < settle) usleep(10000);
            return status_;
        }
        usleep(5000);
    }
    return -1;
}

std::vector<pty_run::chunk> pty_run::output() const {
    std::lock_guard<std::mutex> hold(lock_);
    return chunks_;
}

std::string pty_run::all_output() const {
    std::string all;
    for (const auto& c : output()) all += c.bytes;
    return all;
}

// Each look searches the output from the start, so text that came before the call, or is split
// between chunks, is found as well.
bool pty_run::wait_for(const std::string& text, double timeout) const {
    const double until = seconds_now() + timeout;
    while (seconds_now() < until) {
        if (all_output().find(text) != std::string::npos) return true;
        usleep(10000);
    }
    return false;
}

std::string pty_run::standard_error() {
    std::string all;
    char buffer[4096];
    // Without O_NONBLOCK the last read would wait for as long as the program keeps the pipe open.
    // What is read is gone from the pipe, so a second call returns only what came since.
    fcntl(error_pipe_, F_SETFL, O_NONBLOCK);
    ssize_t n;
    while ((n = read(error_pipe_, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<size_t>(n));
    return all;
}

termios pty_run::modes_now() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
}

}  // namespace test_support
