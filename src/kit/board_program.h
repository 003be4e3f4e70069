// A board's MS-DOS program from the template file at `template_path`: the
// one step the build (write_exe) and `vorlanmere-kit build` share, so both
// write the same bytes for one board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"
#include "kit/exe_writer.h"

namespace kit {

// What the block holds of board `b`, as views into it: the writer's
// input wherever a program is written from a board (the build's step, the
// kit, the kit's page, whose module has no file to read the template from).
inline board_content content_of(const board::board& b) {
    const board::board_texts& t = b.texts;
    return {b.picture, b.palette, t.scroll_text, {t.closing_lines[0], t.closing_lines[1], t.closing_lines[2]},
            t.program};
}

// False, with the reason in `error`, when the template cannot be read or
// is not one (exe_writer.h).
bool board_program(const board::board& b, const std::string& template_path, std::vector<uint8_t>& exe,
                   std::string& error);

}  // namespace kit
