// Opening a file the user named for reading, as every reader of the tree's
// user files does (board folders, pictures, images to import): only a
// regular file is read. A FIFO, a device or a socket is refused without
// waiting for it (it is opened non-blocking and looked at before any
// read), a directory is refused in the system's words ("Is a directory"),
// and every failure carries the system's own reason ("No such file or
// directory", "Permission denied", "Too many levels of symbolic links").
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace base {

// The open stream, or null with the reason (without the path) in `error`.
FILE* open_regular_file(const std::string& path, std::string& error);

// The whole file in `bytes`, when it is a regular file of at most
// `most_bytes`; false, with the reason (without the path) in `error`.
bool read_regular_file(const std::string& path, std::size_t most_bytes, std::string& bytes, std::string& error);

// Closes a stream at the end of a scope.
struct file_closer {
    FILE* stream;
    ~file_closer() {
        if (stream) std::fclose(stream);
    }
};

}  // namespace base
