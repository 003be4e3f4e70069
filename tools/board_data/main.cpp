// vorlanmere_board_data: the build's step from a board's folder to the
// advert's data, through the same loading the kit's check is.
//
//   vorlanmere_board_data source FOLDER OUT.cpp
//       the advert's arrays with the board's bytes, with room for any
//       board (board/played_board.h), for the hosts
//   vorlanmere_board_data page FOLDER TEMPLATE OUT.html
//       the board's web page from the page's template
//   vorlanmere_board_data image FOLDER OUT.board
//       the board's image (board/board_image.h), for the page's tests
//
// Exit status: 0 done, 1 the folder is not right or a file could not be
// written (messages on standard error), 2 wrong use.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/board_folder.h"
#include "board/board_image.h"
#include "board/board_source.h"
#include "base/output_file.h"
#include "kit/board_page.h"

namespace {

bool load(const std::string& folder, board::board& b) {
    board::report r;
    const bool loaded = board::load_board(folder, b, r);
    r.print(stderr);
    if (!loaded)
        std::fprintf(stderr, "%s: the advert cannot be built from this folder: change what is named above\n",
                     folder.c_str());
    return loaded;
}

bool write(const std::string& path, const std::string& bytes) {
    std::string error;
    if (base::write_whole_file(path, bytes, error)) return true;
    std::fprintf(stderr, "vorlanmere_board_data: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (!(command == "page" && argc == 5) && !((command == "source" || command == "image") && argc == 4)) {
        std::fputs("usage: vorlanmere_board_data source FOLDER OUT.cpp\n"
                   "       vorlanmere_board_data page FOLDER TEMPLATE OUT.html\n"
                   "       vorlanmere_board_data image FOLDER OUT.board\n",
                   stderr);
        return 2;
    }
    const auto b = std::make_unique<board::board>();
    if (!load(board::folder_name(argv[2]), *b)) return 1;
    if (command == "source") return write(argv[3], board::board_source(*b)) ? 0 : 1;
    if (command == "image") {
        const std::vector<uint8_t> image = board::board_image(*b);
        return write(argv[3], std::string(image.begin(), image.end())) ? 0 : 1;
    }
    std::ifstream in(argv[3], std::ios::binary);
    if (!in.is_open()) {
        std::fprintf(stderr, "vorlanmere_board_data: %s\n", base::system_error(argv[3]).c_str());
        return 1;
    }
    const std::string page_template((std::istreambuf_iterator<char>(in)), {});
    std::string page, error;
    if (!kit::board_page(page_template, *b, page, error)) {
        std::fprintf(stderr, "vorlanmere_board_data: %s: %s\n", argv[3], error.c_str());
        return 1;
    }
    return write(argv[4], page) ? 0 : 1;
}
