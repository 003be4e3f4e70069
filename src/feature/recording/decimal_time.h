// Times on the command line and in the timeline: decimal seconds, read
// and written exactly against the virtual clock's picoseconds, so that
// "2.5" means the same instant on every machine and every run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace recorder {

// The longest time the recorder accepts anywhere: ten minutes of virtual
// time (42 000 frames), far beyond any run of the advert.
constexpr pc::picoseconds longest_time = 600 * pc::ps_per_s;

// "12", "2.5", "0.125": up to 12 decimals, no sign, no exponent. Empty
// when the text is not such a number or exceeds longest_time.
std::optional<pc::picoseconds> parse_seconds(std::string_view text);

// Seconds with six decimals (microseconds), rounded to nearest.
std::string format_seconds(pc::picoseconds t);

// The same without the trailing zeros, for messages: "20", "11.85681".
std::string format_seconds_short(pc::picoseconds t);

}  // namespace recorder
