/*
 * Makes a board's DOS program in memory: the template is read whole, the board's picture, palette
 * and texts are gathered into one record, and write_program builds the result in exe from the two.
 */
#include "dos/board_program.h"

#include "dos/exe_writer.h"

namespace dos_exe {

bool board_program(const kit::board& b, const std::string& template_path, std::vector<uint8_t>& exe,
                   std::string& error) {
    std::vector<uint8_t> template_exe;
    if (!read_template(template_path, template_exe, error)) return false;
    const kit::board_texts& t = b.texts;
    const board_content content{b.picture,
                                b.palette,
                                t.scroll_text,
                                {t.closing_lines[0], t.closing_lines[1], t.closing_lines[2]},
                                t.program};
    if (!write_program(template_exe, content, exe, error)) {
        // The path goes in front so that the message names the template; a failed read above
        // passes on read_template's reason unchanged.
        error = template_path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace dos_exe
