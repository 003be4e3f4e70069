/*
 * Saves one machine frame as a PNG in the user's pictures folder. The folder comes from a child
 * process running xdg-user-dir, with ~/Pictures and then the current folder to fall back on. The
 * frame is captured into memory first, then a file name is claimed by creating the file, and the
 * PNG goes through that same descriptor. Once the file exists, a failure removes it and returns an
 * empty path with the reason in the error string.
 */
#include "programs/window/screenshot.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "feature/capture/frame_capture.h"
#include "feature/capture/frame_png.h"
#include "feature/names/program_names.h"

extern char** environ;

namespace window {

namespace fs = std::filesystem;

namespace {

// A path longer than this from xdg-user-dir is no folder's.
constexpr size_t longest_answer = 4096;

bool is_folder(const std::string& path) {
    // The error_code form reports a path that cannot be examined as no folder instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// What `xdg-user-dir PICTURES` prints, its line end taken off; "" when it
// is not installed, fails, or prints nothing usable.
std::string xdg_pictures_dir() {
    int out[2];
    // Close-on-exec keeps both pipe ends out of the program started; the dup2 below gives it the
    // write end as standard output, a copy without that flag.
    if (pipe2(out, O_CLOEXEC) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char name[] = "xdg-user-dir", which[] = "PICTURES";
    char* argv[] = {name, which, nullptr};
    pid_t pid = -1;
    const bool started = posix_spawnp(&pid, name, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading: while it is open, read never reports
    // end of file and the loop would wait for ever.
    close(out[1]);
    std::string answer;
    if (started) {
        char buffer[512];
        ssize_t n;
        // Reads on to the end even when the answer is too long, so the child cannot block on a
        // full pipe before waitpid. The text stops growing once past the limit, at 4096 + 512 =
        // 4608 bytes at most.
        while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0 && answer.size() <= longest_answer) answer.append(buffer, static_cast<size_t>(n));
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer.clear();
    }
    close(out[0]);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // A line end still inside means several lines, and a relative path would depend on the current
    // folder; both are refused.
    if (answer.empty() || answer.size() > longest_answer || answer.find('\n') != std::string::npos || answer.front() != '/')
        return "";
    return answer;
}

std::string absolute(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    // Normalised as text only: "." and ".." are folded without resolving symbolic links. On an
    // error the path goes back as it came.
    return ec ? path : p.lexically_normal().string();
}

// The first name of the program's and the time's that no file has,
// created then and there: its path and open descriptor, or -1.
int create_new_file(const std::string& folder, std::string& path, std::string& error) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    std::string name = program_names::named("vorlanmere");
    name += '-';
    name += stamp;
    const std::string base = (fs::path(folder) / name).string();
    // The first try has no suffix, so n = 1 gives "...-154512.png" and n = 2 gives
    // "...-154512-2.png".
    for (int n = 1; n < 1000; ++n) {
        path = base;
        if (n > 1) {
            path += '-';
            path += std::to_string(n);
        }
        path += ".png";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        // Only a taken name is worth another number; other errors, such as a folder without write
        // permission, end the search at once.
        if (errno != EEXIST) {
            error = path + ": " + std::strerror(errno);
            return -1;
        }
    }
    error = base + "-*.png: every name up to 999 is taken";
    return -1;
}

}  // namespace

std::string pictures_folder() {
    const char* home_env = std::getenv("HOME");
    const std::string home = home_env && *home_env ? home_env : "";
    const std::string xdg = xdg_pictures_dir();
    std::error_code ec;
    // Compared as files, not as text, so a link to the home folder also counts as home. If the
    // comparison fails it yields false and the xdg folder is kept.
    if (is_folder(xdg) && (home.empty() || !fs::equivalent(xdg, home, ec))) return absolute(xdg);
    if (!home.empty() && is_folder(home + "/Pictures")) return absolute(home + "/Pictures");
    return absolute(".");
}

std::string write_screenshot(const pc::machine& pc, uint64_t frame, const std::string& folder, std::string& error) {
    // A capture of its own, so that the picture depends on this frame alone.
    capture::frame_capture taker;
    auto picture = std::make_unique<capture::indexed_frame>();
    taker.capture(pc, frame, *picture);
    capture::scaler scale{capture::output_size{}};

    std::string path;
    const int fd = create_new_file(folder, path, error);
    if (fd < 0) return "";
    FILE* stream = fdopen(fd, "wb");
    if (!stream) {
        error = path + ": " + std::strerror(errno);
        // No stream took over the descriptor, so it is closed here; after a successful fdopen,
        // fclose closes it.
        close(fd);
        unlink(path.c_str());
        return "";
    }
    std::string reason;
    bool written = capture::write_frame_png(stream, *picture, scale, reason);
    // Buffered bytes may reach the disk only here or in fclose, so a full disk can show up this
    // late. Both calls run whatever came before, and testing `written` last keeps the first
    // reason.
    if (std::fflush(stream) != 0 && written) {
        written = false;
        reason = std::strerror(errno);
    }
    if (std::fclose(stream) != 0 && written) {
        written = false;
        reason = std::strerror(errno);
    }
    if (!written) {
        error = path + ": " + reason;
        unlink(path.c_str());
        return "";
    }
    return path;
}

}  // namespace window
