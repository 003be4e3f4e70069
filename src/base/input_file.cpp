/*
 * Turns a path into a stdio stream, or into a string of limited size, stopping with a reason in
 * words at the first step that fails. The path is resolved once, by the open; type and size are
 * then asked of the descriptor, so the answers concern the very file that is read.
 */
#include "base/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace base {

namespace {

const char* kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Uses a larger unit only when it divides exactly: 65536 gives "64 KB", 1536 stays "1536 bytes".
std::string size_text(std::size_t bytes) {
    if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes % (1 << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

FILE* open_regular_file(const std::string& path, std::string& error) {
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Taken before the close, which may change errno.
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : std::string("not a regular file but ") + kind_of(info.st_mode);
        ::close(fd);
        return nullptr;
    }
    // Reads of a regular file never block; the flag only matters to the
    // open, and is cleared so that nothing later is surprised by it.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor and fclose closes both; on failure it is still
    // ours to close.
    FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        error = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

bool read_regular_file(const std::string& path, std::size_t most_bytes, std::string& bytes, std::string& error) {
    FILE* stream = open_regular_file(path, error);
    if (!stream) return false;
    const file_closer closer{stream};
    struct stat info {};
    // Refuses an oversized file before reading, leaving `bytes` untouched.
    if (::fstat(::fileno(stream), &info) == 0 && static_cast<std::size_t>(info.st_size) > most_bytes) {
        error = "larger than " + size_text(most_bytes);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        // Checked again because the file may grow after fstat; a failure from here on leaves the
        // part already read in `bytes`.
        if (bytes.size() + n > most_bytes) {
            error = "larger than " + size_text(most_bytes);
            return false;
        }
        bytes.append(buffer, n);
    }
    // fread returns 0 at the end and on an error alike.
    if (std::ferror(stream)) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace base
