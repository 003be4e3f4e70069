// The MS-DOS program of `vorlanmere-kit build`: PROGRAM.EXE, the template
// the project builds with the board written into its board block, the
// same step the project's own build takes (dos/board_program.h).
#include <vector>

#include "kit/board_build.h"
#include "kit/board_program.h"
#include "kit/templates.h"

namespace kit {

bool write_dos_program(const board::board& b, build_files& out, std::string& error) {
    const std::string path = find_template("VORLAN.template.exe", error);
    std::vector<uint8_t> exe;
    if (path.empty() || !kit::board_program(b, path, exe, error)) return false;
    return out.write(b.texts.program + ".EXE", "the MS-DOS program",
                     std::string_view(reinterpret_cast<const char*>(exe.data()), exe.size()), error);
}

}  // namespace kit
