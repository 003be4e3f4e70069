// The window's size when it opens: the one --scale asks for, or the one
// picked to fit the desktop, but never larger than the usable desktop.
// A window larger than the screen opens partly off it, its title bar and
// close button out of reach (SDL centres it at negative coordinates).
#pragma once

#include <optional>
#include <string>


namespace window {

struct size {
    int w = 0, h = 0;
};

// The largest whole multiple of 320 x 240 that leaves a margin on the
// usable desktop (960 x 720 on a 1080-line screen).
size initial_window_size(int usable_w, int usable_h);

struct first_window {
    size window;
    int scale = 0;         // the multiple of 320 x 240 it is
    std::string clamped;   // why it is smaller than asked, one line; empty when it is as asked
};

// `asked_scale` 0: the largest comfortable multiple; `usable`: the usable
// desktop, when the window system tells it.
first_window first_window_size(int asked_scale, std::optional<size> usable);

}  // namespace window
