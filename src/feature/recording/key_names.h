// Keys as the command line names them, turned into BIOS key words
// (character | scan code << 8), the form the keyboard buffer holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "feature/headless/plain_run.h"

namespace recorder {

// Enter, the key the recorder presses when none is given: the plain run's.
constexpr uint16_t default_key = headless::plain_key;

// A key name ("Enter", "Esc", "Space", "Tab", "Backspace", "F1".."F12",
// "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins",
// "Del", "Ctrl+Break", case-insensitive), a single printable character
// ("a", "7", "?"), or a key word in hexadecimal ("0x3B00", not 0). Empty
// when it is none of them.
std::optional<uint16_t> parse_key(std::string_view text);

}  // namespace recorder
