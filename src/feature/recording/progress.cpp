/*
 * Turns a run's options and its virtual time into what the user reads on standard error: a style,
 * an expected length, the progress line itself and a notice before an unbounded run. The progress
 * object is given the style and length at the start; show draws a line and notes in visible_
 * whether it stays on screen, and clear relies on that to erase it.
 */
#include "feature/recording/progress.h"

#include <algorithm>
#include <cstdio>

#include "feature/recording/advert_facts.h"
#include "feature/recording/decimal_time.h"
#include "feature/recording/options.h"
#include "pc/vga_timing.h"

namespace recorder {

namespace {

double in_seconds(pc::picoseconds t) { return static_cast<double>(t) / static_cast<double>(pc::ps_per_s); }

// What the banner costs, measured on its recordings at each scale with
// the 4:3 correction (bytes per second of GIF, bytes per PNG frame).
constexpr double banner_gif_bytes_per_second[] = {46e3, 110e3, 190e3, 275e3, 371e3, 463e3, 557e3, 662e3};
// Both tables are indexed by scale - 1, so the scale must lie in 1 to 8.
constexpr double banner_png_bytes[] = {8.4e3, 13.6e3, 18.5e3, 23.0e3, 29.6e3, 36.8e3, 45.5e3, 54.5e3};

std::string in_bytes(double bytes) {
    char text[32];
    if (bytes >= 1e9) std::snprintf(text, sizeof text, "%.1f GB", bytes / 1e9);
    else if (bytes >= 1e6) std::snprintf(text, sizeof text, "%.0f MB", bytes / 1e6);
    else std::snprintf(text, sizeof text, "%.0f KB", bytes / 1e3);
    return text;
}

}  // namespace

// A refusal outranks the terminal, and the automatic mode stays silent when there is none.
progress_style progress_style_for(const options& o, bool stderr_is_terminal) {
    if (o.progress == progress_mode::never) return progress_style::none;
    if (stderr_is_terminal) return progress_style::live;
    return o.progress == progress_mode::always ? progress_style::lines : progress_style::none;
}

// --to is taken as it stands, without the cap. The first key is the earliest, since the options
// keep keys in time order.
pc::picoseconds expected_length(const options& o) {
    if (o.to) return *o.to;
    if (o.keys.empty()) return longest_time;
    return std::min(longest_time, advert_facts::estimated_end(o.keys.front().at) + o.hold);
}

void progress::show(pc::picoseconds virtual_time, uint64_t frames) {
    const double real = seconds_so_far();
    const double seconds = in_seconds(virtual_time);
    // The length is an estimate unless --to gave it: never 100% before the end.
    const int percent = std::min(99, static_cast<int>(100 * seconds / std::max(in_seconds(total_), 0.001)));
    char pace[32] = "";
    // Too little real time would give a wild pace, so none is shown at first; 30 virtual seconds
    // in 2 real ones read as 15x.
    if (real > 0.05) std::snprintf(pace, sizeof pace, ", %.0fx real time", seconds / real);
    const bool live = style_ == progress_style::live;
    std::fprintf(stderr, "%svorlanmere-record: %.1f of %.1f s (%d%%), %llu frame%s%s%s", live ? "\r" : "", seconds,
                 in_seconds(total_), percent, static_cast<unsigned long long>(frames), frames == 1 ? "" : "s", pace,
                 live ? "\033[K" : "\n");
    std::fflush(stderr);
    visible_ = live;
}

// Called both by the run and by the destructor; visible_ makes the second call do nothing.
void progress::clear() {
    if (!visible_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    visible_ = false;
}

std::string long_run_notice(const options& o) {
    if (o.to || !o.keys.empty()) return "";
    // The frames that start from --from on, before the limit.
    const uint64_t first = o.from == 0 ? 0 : pc::frame_at(o.from - 1) + 1;
    // Stepping back one picosecond settles the borders: a --from exactly at the start of frame 10
    // falls in frame 9, plus 1 gives 10, so that frame counts. One picosecond later, the first is
    // 11.
    const uint64_t frames = pc::frame_at(longest_time - 1) + 1 - first;
    const double seconds = in_seconds(longest_time - o.from);
    const size_t scale = static_cast<size_t>(o.size.scale - 1);
    // The tables were measured with the 4:3 correction, so a shorter picture is charged in
    // proportion: at scale 3 without it, 190 KB of GIF a second becomes about 158.
    const double height = static_cast<double>(o.size.height()) / (240.0 * o.size.scale);   // 5/6 without 4:3
    std::string sizes;
    const auto add = [&](double bytes, const char* what) { sizes += (sizes.empty() ? "" : ", ") + in_bytes(bytes) + what; };
    if (!o.gif.empty()) add(seconds * banner_gif_bytes_per_second[scale] * height, " of GIF");
    if (!o.y4m.empty())
        add(static_cast<double>(frames) * (6.0 + 1.5 * o.size.width() * o.size.height()), " of video");
    if (!o.frames.empty()) add(static_cast<double>(frames) * banner_png_bytes[scale] * height, " of PNG frames");
    char length[96];
    std::snprintf(length, sizeof length, "the banner runs to the limit of 600 s, %llu frames",
                  static_cast<unsigned long long>(frames));
    return "--no-key without --to: " + std::string(length) + (sizes.empty() ? "" : "; about " + sizes) +
           " (--to SECONDS ends it sooner)";
}

}  // namespace recorder
