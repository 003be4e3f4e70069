// libFuzzer target: a board's folder, as the one loader every program
// plays a board through reads it. The input is the folder's files, one
// after another, each ended by the three bytes FF FE FD (which no UTF-8
// text holds): banner.txt, notice.txt, board.txt, eyes.txt, picture.png;
// a file the input does not reach is missing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "board/board_folder.h"

namespace {

const std::string& folder() {
    static const std::string path = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("vorlanmere-fuzz-board-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const names[] = {"banner.txt", "notice.txt", "board.txt", "eyes.txt", "picture.png"};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view end("\xFF\xFE\xFD", 3);
    std::size_t at = 0;
    for (const char* name : names) {
        const std::string path = folder() + "/" + name;
        if (at > input.size()) {
            std::filesystem::remove(path);
            continue;
        }
        const std::size_t stop = std::min(input.find(end, at), input.size());
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(input.data() + at, static_cast<std::streamsize>(stop - at));
        at = stop + end.size();
    }
    const auto b = std::make_unique<board::board>();
    board::report r;
    board::load_board(folder(), *b, r);
    return 0;
}
