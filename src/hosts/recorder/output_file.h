// An output that appears whole or not at all: it is written to a
// temporary file in the same directory and renamed over the real name
// only when it is complete, so a failed or interrupted run never leaves
// a file that looks finished. "-" names standard output; a path that is
// a device, a pipe or a symbolic link is written in place.
#pragma once

#include <cstdio>
#include <string>

namespace recorder {

class output_file {
public:
    output_file() = default;
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;
    ~output_file() { discard(); }

    // False, with a message in `error`, when the file cannot be created.
    bool open(const std::string& path, std::string& error);
    FILE* stream() const { return stream_; }
    const std::string& path() const { return path_; }
    bool is_standard_output() const { return path_ == "-"; }

    // Closes and puts the file in place; false, with a message, when a
    // write, the close or the rename failed (nothing is left then).
    bool commit(std::string& error);
    // Closes and removes the temporary file.
    void discard();

private:
    std::string path_;
    std::string temporary_;
    FILE* stream_ = nullptr;
};

// "<path>: <reason of errno>".
std::string system_error(const std::string& path);

}  // namespace recorder
