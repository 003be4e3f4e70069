#include "programs/window/first_window_size.h"

namespace window {

namespace {
// What is assumed of a desktop that tells nothing of itself.
constexpr size unknown_desktop{1280, 1024};

bool fits(int scale, size usable) { return 320 * scale <= usable.w && 240 * scale <= usable.h; }

std::string dimensions(int scale) { return std::to_string(320 * scale) + " x " + std::to_string(240 * scale); }
}  // namespace

size initial_window_size(int usable_w, int usable_h) {
    // A fifth of the desktop stays free for the window's frame, the panels
    // and the windows beside it.
    int m = 1;
    while (320 * (m + 1) * 5 <= usable_w * 4 && 240 * (m + 1) * 5 <= usable_h * 4) ++m;
    return {320 * m, 240 * m};
}

first_window first_window_size(int asked_scale, std::optional<size> usable) {
    if (asked_scale <= 0) {
        const size desktop = usable.value_or(unknown_desktop);
        const size s = initial_window_size(desktop.w, desktop.h);
        return {s, s.w / 320, {}};
    }
    int scale = asked_scale;
    // Scale 1 is the window's least size: it is kept on the smallest desktop.
    if (usable)
        while (scale > 1 && !fits(scale, *usable)) --scale;
    first_window first{{320 * scale, 240 * scale}, scale, {}};
    if (scale != asked_scale)
        first.clamped = "--scale " + std::to_string(asked_scale) + " (" + dimensions(asked_scale) +
                        ") is larger than the usable desktop (" + std::to_string(usable->w) + " x " +
                        std::to_string(usable->h) + "): the window opens at scale " + std::to_string(scale) +
                        " (" + dimensions(scale) + ")";
    return first;
}

}  // namespace window
