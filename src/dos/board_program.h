// A board's MS-DOS program from the template file at `template_path`: the
// one step the build (write_exe) and `vorlanmere-kit build` share, so both
// write the same bytes for one board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"

namespace dos_exe {

// False, with the reason in `error`, when the template cannot be read or
// is not one (exe_writer.h).
bool board_program(const kit::board& b, const std::string& template_path, std::vector<uint8_t>& exe,
                   std::string& error);

}  // namespace dos_exe
