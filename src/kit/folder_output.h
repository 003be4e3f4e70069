// The kit writes only inside the board's folder it was given: a file of
// the folder that is a symbolic link leading out of it is refused rather
// than followed (writing through it would replace a file elsewhere), and
// so is one that is a FIFO or a device.
#pragma once

#include <string>

namespace kit {

// True when `path` (FOLDER/NAME) may be written: a regular file, no file
// yet, or a link to one inside FOLDER. Otherwise false, with the reason
// and what to do in `error`.
bool may_write_in_folder(const std::string& path, std::string& error);

}  // namespace kit
