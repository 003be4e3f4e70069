/*
 * Joins reading a template EXE and writing a board into it, putting the template's path before the
 * writer's message, which names no file.
 */
#include "kit/board_program.h"

namespace kit {

bool board_program(const board::board& b, const std::string& template_path, std::vector<uint8_t>& exe,
                   std::string& error) {
    std::vector<uint8_t> template_exe;
    if (!read_template(template_path, template_exe, error)) return false;
    if (!write_program(template_exe, content_of(b), exe, error)) {
        error = template_path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace kit
