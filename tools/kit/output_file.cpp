/*
 * Runs a caller's writer on a process-specific name beside the target and renames the result over
 * it; write_whole_file supplies such a writer for bytes in memory.
 */
#include "output_file.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace kit {

bool replace_file(const std::string& path, const std::function<bool(const std::string&)>& write) {
    const std::string temporary = path + ".part-" + std::to_string(getpid());
    if (write(temporary) && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

bool write_whole_file(const std::string& path, const std::string& bytes) {
    return replace_file(path, [&](const std::string& temporary) {
        FILE* out = std::fopen(temporary.c_str(), "wb");
        if (!out) return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        // Closing comes first so that the stream is released even after a short write, and its
        // flush can still fail.
        return std::fclose(out) == 0 && written;
    });
}

}  // namespace kit
