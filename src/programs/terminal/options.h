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
};

options parse_options(std::span<const char* const> args);
std::string usage_text();

}  // namespace terminal
