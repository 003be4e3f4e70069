// What the recorder's command line asks for (command_line.h reads it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "feature/capture/output_size.h"
#include "pc/clock.h"

namespace recorder {

struct key_request {
    pc::picoseconds at = 0;
    uint16_t code = 0;
};

struct png_request {
    pc::picoseconds at = 0;
    std::string path;
};

enum class progress_mode : uint8_t { automatic, always, never };

struct options {
    bool help = false;
    bool version = false;

    std::vector<key_request> keys;   // in time order
    std::vector<png_request> pngs;
    std::string frames;     // a pattern with one %d (or %0Nd), or a directory
    std::string gif;
    std::string y4m;
    std::string timeline;
    std::string board;      // a board's folder to play instead of the built-in board

    capture::output_size size;
    int gif_minimum_delay = 2;
    int gif_plays = 0;     // 0: for ever
    pc::picoseconds from = 0;
    std::optional<pc::picoseconds> to;
    pc::picoseconds hold = 2 * pc::ps_per_s;
    progress_mode progress = progress_mode::automatic;
    bool default_key = false;   // keys holds the plain run's Enter alone, which no --key-at asked for

    bool any_output() const { return !pngs.empty() || !frames.empty() || !gif.empty() || !y4m.empty() || !timeline.empty(); }
};

// The key pressed when the command line names none: a few seconds into
// the banner, which starts about 3.2 s into the run, so a plain run shows
// the banner crossing the whole band and then the rest of the advert.
constexpr pc::picoseconds default_key_time = 8 * pc::ps_per_s;

}  // namespace recorder
