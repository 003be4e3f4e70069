/*
 * Moves a loaded board into the fixed arrays the advert reads. Loading, the length check and the
 * copying run in that order, and each must succeed before the next begins, so a refused board
 * leaves the arrays as they were.
 */
#include "board/played_board.h"

#include <cstring>
#include <memory>

#include "advert/closing_screen.h"
#include "board/board_folder.h"
#include "board_names.h"
#include "display/display.h"
#include "effects/banner.h"

namespace board {

namespace {

// Checks no room itself: the text must have passed fits_played_arrays, which leaves a byte for the
// 0.
void copy_text(char* to, const std::string& text) {
    std::memcpy(to, text.data(), text.size());
    to[text.size()] = 0;
}

}  // namespace

bool fits_played_arrays(const board& b) {
    const board_texts& t = b.texts;
    // Strictly less, since the 0 needs a byte of its own: a banner of 65535 bytes just fits in
    // 65536.
    bool fits = t.scroll_text.size() < scroll_text_room && t.title.size() < title_room &&
                t.program.size() < program_room;
    for (const std::string& line : t.closing_lines) fits = fits && line.size() < closing_line_room;
    return fits;
}

bool play_board(const board& b) {
    if (!fits_played_arrays(b)) return false;
    std::memcpy(picture, b.picture.data(), b.picture.size());
    std::memcpy(picture_palette, b.palette.data(), b.palette.size());
    copy_text(scroll_text, b.texts.scroll_text);
    copy_text(closing_line_1, b.texts.closing_lines[0]);
    copy_text(closing_line_2, b.texts.closing_lines[1]);
    copy_text(closing_line_3, b.texts.closing_lines[2]);
    copy_text(board_title, b.texts.title);
    copy_text(dos_program_name, b.texts.program);
    return true;
}

bool play_board_folder(const std::string& given, const char* program, FILE* messages) {
    const std::string folder = folder_name(given);
    const auto b = std::make_unique<board>();
    report r;
    if (load_board(folder, *b, r) && play_board(*b)) return true;
    for (const message& m : r.messages())
        if (m.level == severity::error) std::fprintf(messages, "%s: error: %s\n", m.where.c_str(), m.text.c_str());
    std::fprintf(messages, "%s: %s: not a board the advert can play: change what is named above\n", program,
                 folder.c_str());
    return false;
}

}  // namespace board
