// The MS-DOS program of `vorlanmere-kit build`: the hook where PROGRAM.EXE
// joins the board's outputs.
#include "board_build.h"

namespace kit {

bool write_dos_program(const board&, build_files&, std::string&) { return true; }

}  // namespace kit
