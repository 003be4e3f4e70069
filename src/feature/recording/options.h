// What the recorder's command line asks for (command_line.h reads it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "feature/capture/output_size.h"
#include "feature/gif/gif_recording.h"
#include "feature/headless/plain_run.h"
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

    // A plain command line records the plain run (headless::run_plain) into
    // the GIF's own settings.
    capture::output_size size;
    int gif_minimum_delay = gif::options{}.minimum_delay;
    int gif_plays = gif::options{}.plays;     // 0: for ever
    pc::picoseconds from = 0;
    std::optional<pc::picoseconds> to;
    pc::picoseconds hold = headless::plain_hold;
    progress_mode progress = progress_mode::automatic;
    bool default_key = false;   // keys holds the plain run's Enter alone, which no --key-at asked for

    bool any_output() const { return !pngs.empty() || !frames.empty() || !gif.empty() || !y4m.empty() || !timeline.empty(); }
};

// When the key is pressed that the command line names none of: the plain
// run's.
constexpr pc::picoseconds default_key_time = headless::plain_key_time;

}  // namespace recorder
