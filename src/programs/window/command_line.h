// The window program's command line.
//
//   vorlanmere [--fullscreen] [--scale N] [--present=auto|gpu|cpu] [--board FOLDER] [--attract SECONDS]
//   vorlanmere --help | --version
//
// Read by the rules every program here shares (feature/command_line).
// Anything not understood is an error, reported in one line before any
// window opens.
#pragma once

#include <span>
#include <string>

#include "feature/command_line/command_line.h"
#include "programs/window/presenting_choice.h"

namespace window {

// The largest --scale: 320 x 240 times this is already wider than 5K.
constexpr int largest_scale = 16;
// The longest --attract: a day.
constexpr int longest_attract = 24 * 60 * 60;

struct command_line {
    using action = cli::outcome;   // run, help, version, error
    action what = action::run;
    bool fullscreen = false;
    int scale = 0;   // 0: the largest that fits the desktop
    present_request present = present_request::automatic;
    std::string board;   // a board's folder to play instead of the built-in board
    int attract = 0;     // seconds without a key before the banner ends and the advert plays again; 0: once
    std::string error;   // for action::error: the one line to print, without the program's name
};

// `args`: the words after the program's name.
command_line parse_command_line(std::span<const char* const> args);

// The text --help prints.
std::string usage_text();

}  // namespace window
