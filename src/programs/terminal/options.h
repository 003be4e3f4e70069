// vorlanmere-term's command line.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "feature/command_line/command_line.h"
#include "programs/terminal/capabilities.h"

namespace terminal {

struct options {
    using action = cli::outcome;   // run, help, version, error
    action what = action::run;
    std::string error;
    mode shown_as = mode::automatic;
    uint32_t bits_per_second = 0;   // 0: no limit (or the door file's)
    bool bps_given = false;
    std::string door;               // the drop file, DOOR32.SYS
    bool telnet = false;            // standard input and output are a caller's telnet socket
    std::string board;              // a board's folder to play, or empty for the built-in one
    int idle_limit = -1;            // seconds without a key; -1: the default (a door's, or none)
};

// A door's idle limit unless --idle says otherwise: a node left to
// itself is given back after a minute and a half of banner nobody ends.
inline constexpr int door_idle_limit = 90;
inline constexpr int largest_idle_limit = 24 * 60 * 60;

options parse_options(std::span<const char* const> args);
std::string usage_text();

}  // namespace terminal
