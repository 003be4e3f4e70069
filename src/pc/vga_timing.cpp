#include "pc/vga_timing.h"

namespace pc {

namespace {

// Start of a frame, exact to the picosecond below.
constexpr picoseconds frame_ps_floor(uint64_t frame) {
    using wide = unsigned __int128;
    return static_cast<picoseconds>(wide{frame} * dots_per_frame * ps_per_s / dot_clock_hz);
}

uint64_t dot_in_frame(picoseconds t, uint64_t frame) {
    const picoseconds into = t - frame_ps_floor(frame);
    return into * dot_clock_hz / ps_per_s;
}

// Smallest time in frame `frame` whose dot index is at least `dot`.
picoseconds time_of_dot(uint64_t frame, uint64_t dot) {
    const picoseconds base = frame_ps_floor(frame);
    return base + (dot * ps_per_s + dot_clock_hz - 1) / dot_clock_hz;
}

uint8_t status_of_dot(uint64_t dot) {
    const uint64_t line = dot / dots_per_line;
    const uint64_t in_line = dot % dots_per_line;
    uint8_t status = 0;
    if (line >= displayed_lines || in_line >= displayed_dots) status |= 0x01;
    if (line >= retrace_start_line && line < retrace_start_line + retrace_lines) status |= 0x08;
    return status;
}

// The dot after `dot` at which the status changes, or dots_per_frame when
// it changes at the start of the next frame.
uint64_t next_change_dot(uint64_t dot) {
    const uint64_t line = dot / dots_per_line;
    const uint64_t in_line = dot % dots_per_line;
    if (line < displayed_lines) {
        if (in_line < displayed_dots) return line * dots_per_line + displayed_dots;
        // The last line's blanking runs on into the vertical blanking.
        if (line + 1 < displayed_lines) return (line + 1) * dots_per_line;
        return retrace_start_line * dots_per_line;
    }
    if (line < retrace_start_line) return retrace_start_line * dots_per_line;
    if (line < retrace_start_line + retrace_lines)
        return (retrace_start_line + retrace_lines) * dots_per_line;
    return dots_per_frame;
}

}  // namespace

picoseconds frame_start(uint64_t frame) { return frame_ps_floor(frame); }

uint64_t frame_at(picoseconds t) {
    // An estimate from the nominal period, then corrected for rounding.
    uint64_t frame = t / (frame_ps_floor(1'000'000) / 1'000'000 + 1);
    while (frame_ps_floor(frame + 1) <= t) ++frame;
    while (frame > 0 && frame_ps_floor(frame) > t) --frame;
    return frame;
}

uint8_t input_status_at(picoseconds t) {
    const uint64_t frame = frame_at(t);
    return status_of_dot(dot_in_frame(t, frame));
}

uint8_t input_status_in_frame(picoseconds into) { return status_of_dot(into * dot_clock_hz / ps_per_s); }

picoseconds next_status_change(picoseconds t) {
    const uint64_t frame = frame_at(t);
    const uint64_t dot = next_change_dot(dot_in_frame(t, frame));
    const picoseconds at = dot >= dots_per_frame ? frame_start(frame + 1) : time_of_dot(frame, dot);
    return at > t ? at : t + 1;
}

picoseconds next_retrace_start(picoseconds t) {
    const uint64_t frame = frame_at(t);
    const picoseconds here = time_of_dot(frame, retrace_start_line * dots_per_line);
    return here > t ? here : time_of_dot(frame + 1, retrace_start_line * dots_per_line);
}

picoseconds frame_drawn(uint64_t frame) {
    return time_of_dot(frame, displayed_lines * dots_per_line);
}

}  // namespace pc
