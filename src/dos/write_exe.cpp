// write_exe FOLDER TEMPLATE.exe OUT.EXE
//
// The build's step that makes a board's MS-DOS program: the board folder,
// checked as the kit checks it, written into the template's board block
// (exe_writer.h), as `vorlanmere-kit build` writes it.
//
// Exit status: 0 written, 1 the folder or the template is not right
// (messages on standard error), 2 wrong use.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/board_folder.h"
#include "dos/exe_writer.h"
#include "hosts/output_file.h"

namespace {

// Far more than the template's size; a larger file is not one.
constexpr std::streamsize largest_template = 1 << 20;

bool read_template(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = hosts::system_error(path);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(largest_template) + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), largest_template + 1);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > static_cast<std::size_t>(largest_template)) {
        error = path + ": larger than any template of the MS-DOS program";
        return false;
    }
    return true;
}

}  // namespace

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

    std::vector<uint8_t> template_exe, exe;
    std::string error;
    if (!read_template(template_path, template_exe, error)) {
        std::fprintf(stderr, "write_exe: %s\n", error.c_str());
        return 1;
    }
    const kit::board_texts& texts = b->texts;
    const dos_exe::board_content board{b->picture,
                                       b->palette,
                                       texts.scroll_text,
                                       {texts.closing_lines[0], texts.closing_lines[1], texts.closing_lines[2]},
                                       texts.program};
    if (!dos_exe::write_program(template_exe, board, exe, error)) {
        std::fprintf(stderr, "write_exe: %s: %s\n", template_path.c_str(), error.c_str());
        return 1;
    }
    if (!hosts::write_whole_file(out, std::string_view(reinterpret_cast<const char*>(exe.data()), exe.size()),
                                 error)) {
        std::fprintf(stderr, "write_exe: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
