// A program run under a pseudo-terminal of the test's own, as a terminal
// runs it: the test sees every byte it writes, with the time it came,
// types into it, may answer its questions like a terminal (or not), and
// reads the terminal's settings before and after.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct pty_options {
    int columns = 80, rows = 25;
    int width = 0, height = 0;   // pixels, as TIOCGWINSZ reports them
    // Written back when the program asks for the device attributes (CSI
    // c); empty: the terminal answers nothing.
    std::string answers;
    std::vector<std::string> environment;   // NAME=value, over a plain one
};

class pty_run {
public:
    pty_run(const std::string& program, const std::vector<std::string>& arguments, const pty_options& o);
    ~pty_run();

    void type(const std::string& bytes);
    void signal(int sig);
    void resize(int columns, int rows);
    // The exit status (128 + signal for a signal), or -1 if the program
    // is still running after `timeout` seconds.
    int wait(double timeout);

    struct chunk {
        double at;   // seconds since the start
        std::string bytes;
    };
    std::vector<chunk> output() const;
    std::string all_output() const;
    // Waits until the output holds `text`; false after `timeout` seconds.
    bool wait_for(const std::string& text, double timeout) const;
    std::string standard_error();

    // The terminal's settings as the test set them and as they are now.
    const termios& modes_before() const { return before_; }
    termios modes_now() const;

private:
    void read_output();

    pid_t pid_ = -1;
    int master_ = -1, slave_ = -1, error_pipe_ = -1;
    int status_ = -1;
    std::string answers_;
    double start_ = 0;
    termios before_{};
    mutable std::mutex lock_;
    std::vector<chunk> chunks_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

double seconds_now();
// The two termios the same in every field a program changes.
bool same_modes(const termios& a, const termios& b);

}  // namespace test_support
