#include "board_folder.h"

#include <filesystem>

#include "hosts/png_file.h"
#include "picture_rules.h"

namespace kit {

std::string folder_name(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool load_board(const std::string& folder, board& b, report& r) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        r.error(folder, "not a folder: make a board's folder with vorlanmere-kit new " + folder);
        return false;
    }
    read_banner(folder, b.texts, r);
    read_notice(folder, b.texts, r);
    read_names(folder, b.texts, r);
    png_file::indexed_image picture;
    check_picture_file(folder + "/picture.png", picture, r);
    if (r.has_errors()) return false;
    std::copy(picture.pixels.begin(), picture.pixels.end(), b.picture.begin());
    for (size_t i = 0; i < b.palette.size(); ++i) b.palette[i] = pc::narrow_8_to_6(picture.palette[i]);
    return true;
}

}  // namespace kit
