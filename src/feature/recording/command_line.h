// The recorder's command line, read by the rules every program here
// shares (feature/command_line), and its usage text. A command line is
// refused whole: an option's value, two options that contradict each
// other, or outputs that could not all be written (output_checks.h).
#pragma once

#include <string>

#include "feature/recording/options.h"

namespace recorder {

struct parsed_options {
    options values;
    std::string error;   // empty when the command line is good
};

parsed_options parse_options(int argc, const char* const* argv);

std::string usage_text();

}  // namespace recorder
