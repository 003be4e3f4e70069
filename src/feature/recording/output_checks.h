// What a command line's outputs would do to the disk, checked before the
// run, so that a run that cannot succeed as asked never starts:
//
// - no two outputs name the same file (after following links and "..",
//   and counting every file --frames will write), since the later would
//   silently overwrite the earlier;
// - no file output names a directory;
// - the folder --frames writes into exists, or is one level to create;
// - no --png-at asks for a time after the last frame --to leaves, and no
//   --key-at one at or after --to;
// - (apart) the video does not pour into a terminal.
#pragma once

#include <string>

#include "feature/recording/options.h"

namespace recorder {

// Empty when the outputs are possible; else what is wrong.
std::string check_outputs(const options& o);

// Empty unless binary output would go to standard output that is a terminal.
std::string check_standard_output(const options& o, bool is_terminal);

// The keys the command line asked for: all but the Enter a plain run
// presses by itself.
bool asked_for(const options& o, const key_request& key);

// The folder that --frames writes into ("." for the current one).
std::string frames_directory(const std::string& frames);

}  // namespace recorder
