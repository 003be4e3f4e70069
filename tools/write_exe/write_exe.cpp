// write_exe FOLDER|PROGRAM.EXE TEMPLATE.exe OUT.EXE
//
// The build's step that makes a board's MS-DOS program: the board folder,
// checked as the kit checks it, written into the template's board block
// (exe_writer.h), as `vorlanmere-kit build` writes it. Given a board's
// program instead of a folder, the board its block holds is written into
// the template: so the tests run a program's board in the test build.
//
// Exit status: 0 written, 1 the folder, the program or the template is
// not right (messages on standard error), 2 wrong use.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/board_folder.h"
#include "kit/board_program.h"
#include "kit/exe_writer.h"
#include "base/output_file.h"

namespace {

// The program's board written into the template at `template_path`.
bool rewritten_program(const std::string& program_path, const std::string& template_path, std::vector<uint8_t>& exe,
                       std::string& error) {
    std::vector<uint8_t> program, template_exe;
    kit::board_content board;
    if (!kit::read_template(program_path, program, error) ||
        !kit::read_template(template_path, template_exe, error))
        return false;
    if (!kit::read_program(program, board, error)) {
        error = program_path + ": " + error;
        return false;
    }
    if (!kit::write_program(template_exe, board, exe, error)) {
        error = template_path + ": " + error;
        return false;
    }
    return true;
}

bool folder_program(const std::string& folder, const std::string& template_path, std::vector<uint8_t>& exe,
                    std::string& error) {
    const auto b = std::make_unique<board::board>();
    board::report r;
    const bool loaded = board::load_board(folder, *b, r);
    r.print(stderr);
    // The report has told why.
    return loaded && kit::board_program(*b, template_path, exe, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: write_exe FOLDER|PROGRAM.EXE TEMPLATE.exe OUT.EXE\n");
        return 2;
    }
    const std::string source = argv[1], template_path = argv[2], out = argv[3];
    std::vector<uint8_t> exe;
    std::string error;
    std::error_code ignored;
    const bool written = std::filesystem::is_regular_file(source, ignored)
                             ? rewritten_program(source, template_path, exe, error)
                             : folder_program(source, template_path, exe, error);
    if (!written || !base::write_whole_file(
                        out, std::string_view(reinterpret_cast<const char*>(exe.data()), exe.size()), error)) {
        if (!error.empty()) std::fprintf(stderr, "write_exe: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
