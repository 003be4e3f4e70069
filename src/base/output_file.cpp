#include "base/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace base {

namespace {

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkstemp creates its files private; a finished output gets the mode any
// new file would.
mode_t ordinary_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// The temporary file goes beside the file a link names, so that the
// rename replaces that file, not the link.
std::string follow_links(std::string path) {
    // A link to a device, a pipe or a folder (/dev/stdout) is used as it is.
    struct stat followed {};
    if (stat(path.c_str(), &followed) == 0 && !S_ISREG(followed.st_mode)) return path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat s {};
        if (lstat(path.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return path;
        std::vector<char> target(static_cast<size_t>(s.st_size > 0 ? s.st_size : 4096) + 1);
        const ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
        if (n < 0) return path;
        const std::string link(target.data(), static_cast<size_t>(n));
        // /dev/stdout and the like name a file the program already has
        // open (through /proc): written there, not replaced.
        if (link.rfind("/proc/", 0) == 0) return path;
        path = link.front() == '/' ? link : directory_of(path) + link;
    }
    return path;
}

std::string system_error(const std::string& path) { return path + ": " + std::strerror(errno); }

bool written_in_place(const std::string& path) {
    struct stat s {};
    return lstat(path.c_str(), &s) == 0 && !S_ISREG(s.st_mode) && !S_ISDIR(s.st_mode);
}

bool is_directory(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool output_file::open(const std::string& path, std::string& error, const std::string& shown_as) {
    discard();
    standard_output_ = false;
    held_ = false;
    shown_ = shown_as.empty() ? path : shown_as;
    closed_ = false;
    if (path.empty() || path.back() == '/') {
        error = "'" + shown_ + "' is not a file name";
        return false;
    }
    target_ = follow_links(path);
    if (is_directory(target_)) {
        error = shown_ + ": is a directory";
        return false;
    }
    // A device or a pipe is written where it is: renaming over it would
    // put a plain file in its place. Appending, so that /dev/stdout sent
    // to a file with >> adds to it as the shell meant.
    if (written_in_place(target_)) return open_in_place("ab", error);
    return open_temporary(error);
}

bool output_file::open_held(const std::string& place, std::string& error, const std::string& shown_as) {
    discard();
    standard_output_ = false;
    shown_ = shown_as.empty() ? place : shown_as;
    closed_ = false;
    target_ = place;
    held_ = !written_in_place(place);
    if (!held_) return open_in_place("ab", error);
    temporary_ = place;
    if (open_in_place("wb", error)) return true;
    temporary_.clear();
    return false;
}

bool output_file::open_in_place(const char* mode, std::string& error) {
    stream_ = std::fopen(target_.c_str(), mode);
    if (!stream_) error = system_error(shown_);
    return stream_ != nullptr;
}

void output_file::open_standard_output() {
    discard();
    standard_output_ = true;
    shown_ = "standard output";
    closed_ = false;
    stream_ = stdout;
}

bool output_file::open_temporary(std::string& error) {
    std::string name = directory_of(target_) + "." + name_of(target_) + ".part-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error = system_error(shown_);
        return false;
    }
    fchmod(fd, ordinary_mode());
    temporary_ = name;
    stream_ = fdopen(fd, "wb");
    if (!stream_) {
        error = system_error(shown_);
        ::close(fd);
        std::remove(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    return true;
}

bool output_file::close(std::string& error) {
    if (closed_) return true;
    if (!stream_) {
        error = shown_ + ": not open";
        return false;
    }
    if (is_standard_output()) {
        const bool ok = std::fflush(stdout) == 0 && !std::ferror(stdout);
        stream_ = nullptr;
        closed_ = ok;
        if (!ok) error = system_error("standard output");
        return ok;
    }
    const bool written = !std::ferror(stream_);
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!written || !closed) {
        error = system_error(shown_);
        discard();
        return false;
    }
    closed_ = true;
    return true;
}

bool output_file::commit(std::string& error) {
    if (!close(error)) return false;
    if (held_) temporary_.clear();
    if (temporary_.empty()) return true;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = system_error(shown_);
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void output_file::discard() {
    if (stream_ && !is_standard_output()) std::fclose(stream_);
    stream_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}

bool write_whole_file(const std::string& path, std::string_view bytes, std::string& error) {
    output_file file;
    if (!file.open(path, error)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
        error = system_error(path);
        return false;
    }
    return file.commit(error);
}

}  // namespace base
