// The kit writes only inside the board's folder it was given: a file of
// the folder that is a symbolic link leading out of it is refused rather
// than followed (writing through it would replace a file elsewhere), and
// so is one that is a FIFO or a device, and a folder of its own (the
// build's out/) that is a link leading out of it.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// True when `path` (FOLDER/NAME) may be written: a regular file, no file
// yet, or a link to one inside FOLDER. Otherwise false, with the reason
// and what to do in `error`, ending "and COMMAND again" (`again` names
// the command, e.g. "import").
bool may_write_in_folder(const std::string& path, std::string& error, std::string_view again);

// False, with the reason in `error`, when the folder `inner` lies in
// `folder` as named but not once its links are followed (FOLDER/out a
// link to a folder elsewhere); true otherwise, and when it does not
// exist yet. A folder named outside `folder` is the user's choice.
bool keeps_inside(const std::string& inner, const std::string& folder, std::string& error, std::string_view again);

}  // namespace kit
