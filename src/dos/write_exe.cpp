// write_exe FOLDER TEMPLATE.exe OUT.EXE
//
// The build's step that makes a board's MS-DOS program: the board folder,
// checked as the kit checks it, written into the template's board block
// (exe_writer.h), as `vorlanmere-kit build` writes it.
//
// Exit status: 0 written, 1 the folder or the template is not right
// (messages on standard error), 2 wrong use.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/board_folder.h"
#include "dos/board_program.h"
#include "hosts/output_file.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: write_exe FOLDER TEMPLATE.exe OUT.EXE\n");
        return 2;
    }
    const std::string folder = argv[1], template_path = argv[2], out = argv[3];
    const auto b = std::make_unique<kit::board>();
    kit::report r;
    const bool loaded = kit::load_board(folder, *b, r);
    r.print(stderr);
    if (!loaded) return 1;

    std::vector<uint8_t> exe;
    std::string error;
    if (!dos_exe::board_program(*b, template_path, exe, error)) {
        std::fprintf(stderr, "write_exe: %s\n", error.c_str());
        return 1;
    }
    if (!hosts::write_whole_file(out, std::string_view(reinterpret_cast<const char*>(exe.data()), exe.size()),
                                 error)) {
        std::fprintf(stderr, "write_exe: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
