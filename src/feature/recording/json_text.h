// Bytes the program wrote, as JSON string text: code page 437, the PC's
// own character set, turned into UTF-8, control bytes escaped.
#pragma once

#include <string>
#include <string_view>

namespace recorder {

// The JSON string literal, quotes included.
std::string json_string_cp437(std::string_view bytes);

}  // namespace recorder
