#include "bochs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace bochs_check {

namespace {

// The machine: a PC with 16 MB, a VGA, one floppy drive to boot from, no
// mouse, and no sound, which would reach for the host's audio devices.
// Its clock follows the instruction count alone, and its calendar starts
// at a fixed moment (1 June 1994, 12:00), so a run is the same however
// busy the host is. Any panic ends Bochs (the loader's shutdown
// request is one).
void write_config(const bochs_setup& setup, const fs::path& floppy, const fs::path& work) {
    std::ofstream rc(work / "bochsrc");
    rc << "display_library: x\n"
          "romimage: file=\"" << setup.bios << "\"\n"
          "vgaromimage: file=\"" << setup.vga_bios << "\"\n"
          "megs: 16\n"
          "cpu: count=1, ips=" << setup.instructions_per_second << "\n"
          "clock: sync=none, time0=770472000\n"
          "floppya: 1_44=\"" << fs::absolute(floppy).string() << "\", status=inserted\n"
          "boot: floppy\n"
          "port_e9_hack: enabled=1\n"
          "sound: driver=dummy\n"
          "speaker: enabled=0\n"
          "mouse: enabled=0\n"
          "log: \"" << (work / "bochs.log").string() << "\"\n"
          "panic: action=fatal\n"
          "error: action=report\n";
    std::ofstream(work / "commands") << "c\n";
}

// Starts Xvfb on a display it chooses; returns its number, or -1.
int start_xvfb(const std::string& xvfb, const fs::path& work, pid_t& pid) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return -1;
    std::fflush(stdout);
    pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);   // as for Bochs below
        close(pipe_ends[0]);
        const std::string fd = std::to_string(pipe_ends[1]);
        const std::string log = (work / "xvfb.log").string();
        if (!std::freopen(log.c_str(), "w", stderr)) _exit(127);
        execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    std::string number;
    pollfd reader{pipe_ends[0], POLLIN, 0};
    char c = 0;
    while (poll(&reader, 1, 10'000) > 0 && read(pipe_ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe_ends[0]);
    if (number.empty() || c != '\n') return -1;
    return std::stoi(number);
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bochs_result run_bochs(const bochs_setup& setup, const fs::path& floppy, const fs::path& work) {
    bochs_result result;
    write_config(setup, floppy, work);
    pid_t xvfb = 0;
    const int display = start_xvfb(setup.xvfb, work, xvfb);
    if (display < 0) {
        stop(xvfb);
        result.problem = "Xvfb did not start (see xvfb.log)";
        return result;
    }
    const fs::path output = work / "bochs.out";
    const fs::path errors = work / "bochs.err";
    std::string display_name = ":";
    display_name += std::to_string(display);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        stop(xvfb);
        result.problem = "fork failed";
        return result;
    }
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);   // a test killed for its time limit leaves nothing running
        setenv("DISPLAY", display_name.c_str(), 1);
        if (chdir(work.c_str()) != 0) _exit(127);
        if (!std::freopen("/dev/null", "r", stdin) || !std::freopen(output.c_str(), "w", stdout) ||
            !std::freopen(errors.c_str(), "w", stderr))
            _exit(127);
        execl(setup.bochs.c_str(), setup.bochs.c_str(), "-q", "-f", "bochsrc", "-rc", "commands",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    result.started = true;
    const auto deadline = std::chrono::steady_clock::now() + setup.limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            result.problem = "Bochs did not finish within " + std::to_string(setup.limit.count()) + " s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    result.finished = result.problem.empty();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        result.started = false;
        result.problem = setup.bochs + " could not be run";
    }
    stop(xvfb);
    result.output = read_text(output);
    return result;
}

}  // namespace bochs_check
