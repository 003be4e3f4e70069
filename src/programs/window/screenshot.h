// F12's pictures: the screen as the recorder draws it (indexed, 640 x 480
// at 4:3, capture/frame_png.h), so that a screenshot and
// `vorlanmere-record --png-at` at the frame's time are the same file.
//
// They go into the user's pictures folder: XDG_PICTURES_DIR as
// xdg-user-dir tells it (when it names a folder of its own, not the home
// that it answers when none is set), else ~/Pictures when that is a
// folder, else the current folder. Each is a new file named after the
// program and the local time, vorlanmere-2027-01-03-154512.png, with -2,
// -3, ... when that name is taken: it is created exclusively, so no file
// is ever replaced, and removed again when it cannot be written whole.
#pragma once

#include <cstdint>
#include <string>

#include "pc/machine.h"

namespace window {

// The folder the next screenshot goes into, absolute.
std::string pictures_folder();

// Writes frame `frame` as the machine shows it into `folder`; the file's
// path, or "" with the reason in `error`.
std::string write_screenshot(const pc::machine& pc, uint64_t frame, const std::string& folder, std::string& error);

}  // namespace window
