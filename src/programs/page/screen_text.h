// The text screen as real text: what the 80 x 25 cells show, row by row,
// in Unicode (UTF-8), so the page can offer the closing notice for
// selecting and copying where the canvas only has pixels.
#pragma once

#include <string>

namespace pc {
class machine;
}

namespace web {

// The rows with their trailing blanks dropped, each ended by a new line;
// blank rows at the bottom are left out.
std::string screen_text(const pc::machine& pc);

}  // namespace web
