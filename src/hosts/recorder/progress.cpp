/*
 * Draws and wipes the progress line on standard error. show() returns to the line's start, writes
 * over it and erases what a longer line left behind; clear() acts only if a line is showing, so a
 * run without progress prints no control codes.
 */
#include "hosts/recorder/progress.h"

#include <cstdio>


namespace recorder {

void progress::show(pc::picoseconds virtual_time, uint64_t frames) {
    const double real = std::chrono::duration<double>(clock::now() - started_).count();
    const double seconds = static_cast<double>(virtual_time) / static_cast<double>(pc::ps_per_s);
    std::fprintf(stderr, "\rvorlanmere-record: %.1f s recorded, %llu frames, %.0fx real time\033[K", seconds,
                 static_cast<unsigned long long>(frames), real > 0 ? seconds / real : 0.0);
    std::fflush(stderr);
    visible_ = true;
}

void progress::clear() {
    if (!visible_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    visible_ = false;
}

}  // namespace recorder
