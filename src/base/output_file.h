// An output that appears whole or not at all, as the recorder, the PNG
// writer and the build's tools write their files: it is written to a
// temporary file in the same directory and renamed over the real name
// only when it is complete, so a failed or interrupted write never leaves
// a file that looks finished, and an older file of that name stays as it
// was; the new file gets the mode any new file would. A device or a pipe
// is written in place and never removed; a symbolic link is followed, and
// the file it names replaced; a directory is refused. Every name is a
// file's name ("-" too): standard output is written only when a program
// asks for it.
//
// A file of a set held back together (the recorder's held_files, whose
// hidden folder is the set's whole-or-nothing) is opened with open_held:
// it is written under its name at once, there being no one to see it
// half-written, and one layer of renames does the rest.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace base {

class output_file {
public:
    output_file() = default;
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;
    ~output_file() { discard(); }

    // False, with a message in `error`, when the file cannot be created.
    // Messages name the file `shown_as` (the path itself when empty).
    bool open(const std::string& path, std::string& error, const std::string& shown_as = "");
    // Opens `place`, a file in a held folder (or a device, written in
    // place), to be written under that name; commit() only closes it.
    bool open_held(const std::string& place, std::string& error, const std::string& shown_as = "");
    // Writes to standard output instead, as it is.
    void open_standard_output();
    FILE* stream() const { return stream_; }
    bool is_standard_output() const { return standard_output_; }

    // Closes the file, checking that every write reached it; false, with
    // a message, when one did not (nothing is left then).
    bool close(std::string& error);
    // Puts the closed file in place (close first if still open); false,
    // with a message, when that failed (nothing is left then).
    bool commit(std::string& error);
    // Closes and removes the temporary file.
    void discard();

private:
    bool open_temporary(std::string& error);
    bool open_in_place(const char* mode, std::string& error);

    bool standard_output_ = false;
    std::string shown_;
    std::string target_;      // the file the path names, links followed
    std::string temporary_;   // what is removed unless committed
    bool held_ = false;       // temporary_ is the file's own name: nothing to rename
    bool closed_ = false;
    FILE* stream_ = nullptr;
};

// Writes `bytes` as the file `path`, as output_file does; false, with
// "path: reason" in `error`, when that failed.
bool write_whole_file(const std::string& path, std::string_view bytes, std::string& error);

// A device, a pipe or another file that is not a regular one, nor a
// directory (links not followed): written where it is, never replaced.
bool written_in_place(const std::string& path);
// Whether `path` names a directory (links followed).
bool is_directory(const std::string& path);

// The file `path` names once symbolic links are followed (the path itself
// when it is no link, or a link to anything but a file or nothing yet).
std::string follow_links(std::string path);

// "<path>: <reason of errno>".
std::string system_error(const std::string& path);

}  // namespace base
