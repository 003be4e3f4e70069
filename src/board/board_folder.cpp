/*
 * Builds a board either from a folder on disk or from texts and a picture already in memory. Both
 * load_board forms gather texts and eyes first, with their messages in one report, and then meet
 * in take_picture, which paints the eyes, checks the painted picture and fills the board's arrays
 * only if the report holds no error.
 */
#include "board_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "eyes_file.h"
#include "base/png_file.h"
#include "picture_rules.h"

namespace board {

// "boards/mine//" becomes "boards/mine", while "/" alone stays as it is.
std::string folder_name(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool load_board(const std::string& folder, board& b, report& r) {
    struct stat info {};
    std::string reason;
    if (::stat(folder.c_str(), &info) != 0) reason = std::strerror(errno);
    else if (!S_ISDIR(info.st_mode)) reason = "not a folder";
    if (!reason.empty()) {
        r.error(folder, reason + ": make a board's folder with vorlanmere-kit new " + folder);
        return false;
    }
    // No result is tested here, so one run tells of mistakes in all the text files; their errors
    // stop the board later, in take_picture.
    read_banner(folder, b.texts, r);
    read_notice(folder, b.texts, r);
    read_names(folder, b.texts, r);
    // A board's eyes.txt paints its eyes into the picture as it is read,
    // before the picture is checked: the eyes are the board's own.
    std::vector<eye_place> eyes;
    read_eyes(folder, eyes, r);
    png_file::indexed_image picture;
    if (!read_picture_file(folder + "/picture.png", picture, r)) return false;
    return take_picture(folder, eyes, picture, b, r);
}

bool take_picture(const std::string& folder, const std::vector<eye_place>& eyes, png_file::indexed_image& picture,
                  board& b, report& r) {
    paint_eyes(picture, eyes);
    check_picture(picture, folder + "/picture.png", r);
    // Looks at the whole report, so an error in banner.txt stops the board here even when the
    // picture is good.
    if (r.has_errors()) return false;
    std::copy(picture.pixels.begin(), picture.pixels.end(), b.picture.begin());
    // PNG components have 8 bits and the board keeps 6-bit DAC levels.
    for (size_t i = 0; i < b.palette.size(); ++i) b.palette[i] = pc::narrow_8_to_6(picture.palette[i]);
    return true;
}

bool load_board(const std::string& folder, const board_files& files, png_file::indexed_image picture, board& b,
                report& r) {
    const auto lines_of = [&](const std::string& name, const std::string& bytes, std::vector<text_line>& lines) {
        r.keep_to_a_screenful(folder + "/" + name);
        return utf8_lines_of(bytes, folder + "/" + name, lines, r);
    };
    std::vector<text_line> lines;
    if (lines_of("banner.txt", files.banner, lines)) banner_lines(folder + "/banner.txt", lines, b.texts, r);
    if (lines_of("notice.txt", files.notice, lines)) notice_lines(folder + "/notice.txt", lines, b.texts, r);
    if (lines_of("board.txt", files.names, lines)) names_lines(folder + "/board.txt", lines, b.texts, r);
    std::vector<eye_place> eyes;
    if (lines_of("eyes.txt", files.eyes, lines)) eyes_of(folder + "/eyes.txt", lines, eyes, r);
    // take_picture copies into fixed arrays of 64000 and 768 bytes, so the sizes must be right
    // before it is called.
    if (picture.width != 320 || picture.height != 200 || picture.pixels.size() != 64000 ||
        picture.palette.size() != 768) {
        r.error(folder + "/picture.png", "no picture of 320 x 200 pixels");
        return false;
    }
    return take_picture(folder, eyes, picture, b, r);
}

}  // namespace board
