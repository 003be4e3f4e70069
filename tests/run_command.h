// Running a program of ours as a user runs it from a shell, for the tests
// of the command-line tools.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

struct ran {
    int status = -1;   // the exit status; -1 when it did not exit normally
    std::string out;   // standard output and error
};

// Runs a shell command, standard error joined to standard output.
inline ran run_command(const std::string& command) {
    ran r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test_support
