// The files of Vorlanmere's folder, built into the kit so that `new`
// needs nothing beside it.
#pragma once

#include <cstddef>
#include <string>

namespace kit {

struct embedded_file {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};

extern const embedded_file starting_files[];
extern const int starting_file_count;

// Writes a new board folder: Vorlanmere's picture and texts, the texts
// marked for replacing, and a README.txt on what each file is. False,
// with a reason, when `folder` exists and is not empty or cannot be
// written; nothing is left behind then.
bool write_starting_folder(const std::string& folder, std::string& error);

// Vorlanmere's text of `file` with its texts marked: every banner item
// whole, the notice's lines from their first to their last letter or
// digit, the title's value.
std::string marked_text(const std::string& file, const std::string& text);

}  // namespace kit
