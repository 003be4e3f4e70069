/*
 * Turns a drop file into checked numbers in a door_facts. read_door_file opens the path, makes
 * sure it is a regular file, gathers its bytes up to a limit and hands the text to
 * parse_door_file, which can also be called alone. That one splits the text into lines and passes
 * the wanted ones through one range check. The first failure ends the work with a reason in
 * `error`, to which read_door_file adds the path. Use `facts` only after a true result, since a
 * late failure leaves it partly filled.
 */
#include "programs/terminal/door_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace terminal {

namespace {

// A drop file is a few hundred bytes; anything much longer is not one.
constexpr size_t largest_file = 64 * 1024;

// The lines of `text`: each ends in CR LF, LF CR, LF or CR (the second
// byte of a pair belongs to the same end), or at the end of the text.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // Only a differing second byte joins the same line end: in "2\r\n5" the next line starts
        // at index 3, while "\n\n" is two ends with an empty line between, so later lines keep
        // their numbers.
        if (end + 1 < text.size() && (text[end + 1] == '\r' || text[end + 1] == '\n') && text[end + 1] != text[end])
            ++start;
    }
    return lines;
}

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// Knows UTF-16 by its byte order mark alone, in either byte order.
bool utf16(const std::string& text) {
    return text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
}

// A whole number from `low` to `high`, blanks around it allowed.
bool number(const std::string& line, long long low, long long high, long long& value) {
    size_t i = line.find_first_not_of(" \t");
    const size_t end = line.find_last_not_of(" \t");
    if (i == std::string::npos) return false;
    value = 0;
    for (; i <= end; ++i) {
        if (line[i] < '0' || line[i] > '9') return false;
        value = value * 10 + (line[i] - '0');
        // Checked after each digit, so a long run of digits is refused before `value` can
        // overflow.
        if (value > high) return false;
    }
    return value >= low;
}

}  // namespace

bool parse_door_file(const std::string& text, door_facts& facts, std::string& error) {
    if (utf16(text)) {
        error = "written in UTF-16; a drop file is plain text, one byte a character";
        return false;
    }
    const std::vector<std::string> lines =
        lines_of(text.starts_with(utf8_mark) ? text.substr(utf8_mark.size()) : text);
    // `n` counts from 1, as the error texts do, hence the `n - 1` into the vector.
    const auto field = [&](size_t n, long long low, long long high, const char* what, long long& value) {
        if (lines.size() < n) {
            error = std::string("line ") + std::to_string(n) + " (" + what + ") is missing";
            return false;
        }
        if (!number(lines[n - 1], low, high, value)) {
            error = std::string("line ") + std::to_string(n) + " (" + what + ") is not a number from " +
                    std::to_string(low) + " to " + std::to_string(high);
            return false;
        }
        return true;
    };
    long long comm = 0, handle = 0, speed = 0, emulation = 0;
    if (!field(1, 0, 2, "comm type", comm) || !field(2, 0, 1 << 30, "comm handle", handle) ||
        !field(3, 0, 100'000'000, "line speed", speed))
        return false;
    if (speed > 0 && speed < slowest_line) {
        error = "line 3 (line speed) " + std::to_string(speed) + " is slower than the slowest line taken, " +
                std::to_string(slowest_line) + " bits per second (0 for a local caller)";
        return false;
    }
    facts.comm_type = static_cast<int>(comm);
    facts.handle = static_cast<int>(handle);
    facts.line_speed = static_cast<uint32_t>(speed);
    facts.emulation.reset();
    facts.minutes_left.reset();
    long long minutes = 0;
    // An empty line 9 says nothing of the time; anything else is the minutes.
    if (lines.size() >= 9 && lines[8].find_first_not_of(" \t") != std::string::npos) {
        if (!field(9, 0, 99999, "minutes left", minutes)) return false;
        // Up to 99999 is accepted but capped at a day: 5000 becomes 1440.
        facts.minutes_left = static_cast<int>(std::min<long long>(minutes, most_minutes));
    }
    if (lines.size() >= 10) {
        if (!field(10, 0, 4, "emulation", emulation)) return false;
        facts.emulation = static_cast<int>(emulation);
    }
    return true;
}

bool read_door_file(const std::string& path, door_facts& facts, std::string& error) {
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; both are then turned away by the fstat check.
    const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat s {};
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        close(fd);
        error = path + ": not a regular file";
        return false;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before close, which may change errno.
            error = path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > largest_file) {
            close(fd);
            error = path + ": too long for a drop file";
            return false;
        }
    }
    close(fd);
    if (!parse_door_file(text, facts, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace terminal
