// The window's size when it opens: the one --scale asks for, or the one
// picked to fit the desktop, but never larger than the usable desktop.
// A window larger than the screen opens partly off it, its title bar and
// close button out of reach (SDL centres it at negative coordinates).
#pragma once

#include <optional>
#include <string>

#include "hosts/window/scaling_plan.h"

namespace window {

struct first_window {
    size window;
    int scale = 0;         // the multiple of 320 x 240 it is
    std::string clamped;   // why it is smaller than asked, one line; empty when it is as asked
};

// `asked_scale` 0: the largest comfortable multiple; `usable`: the usable
// desktop, when the window system tells it.
first_window first_window_size(int asked_scale, std::optional<size> usable);

}  // namespace window
