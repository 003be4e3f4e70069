// vorlanmere-kit build FOLDER [-o DIR]: a board's programs, written from
// the templates the project installs, with no compiler:
//
//   DIR/NAME.html   the web page carrying the board (one file)
//   DIR/NAME.gif    the whole advert as the recorder's default GIF
//   DIR/PROGRAM.EXE the MS-DOS program (write_dos_program)
//   DIR/NOTICE.ANS, DIR/PICTURE.ANS  the board's BBS screens (bbs_screens.h)
//
// NAME is the board's short name (board_short_name), PROGRAM the MS-DOS
// program's. Every file is held back until all are complete: a failed or
// interrupted build leaves DIR as it was, a build that succeeds replaces
// the files of an earlier one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "feature/recording/held_files.h"

namespace kit {

// The outputs of one build, held until commit.
class build_files {
public:
    explicit build_files(std::string dir) : dir_(std::move(dir)) {}

    // Makes DIR when it is missing (it goes again if the build fails).
    bool open(std::string& error);
    // The name to write the output `name` (a file name in DIR) under until
    // the build is committed; empty, with a message, when it cannot be.
    // `what` says what it is, for the summary.
    std::string place_for(const std::string& name, const std::string& what, std::string& error);
    bool write(const std::string& name, const std::string& what, std::string_view bytes, std::string& error);
    // Puts every output in place; then `written` tells what each is.
    bool commit(std::string& error);
    void discard() { held_.discard(); }

    struct output {
        std::string path, what;
    };
    const std::vector<output>& written() const { return outputs_; }

private:
    std::string dir_;
    recorder::held_files held_;
    std::vector<output> outputs_;
};

// The board of `folder` into `b`, its checker's messages on standard
// error, and the line that says it cannot be built where it cannot.
bool load_checked(const std::string& folder, board::board& b);

// The MS-DOS program PROGRAM.EXE into `out` (from the template EXE).
bool write_dos_program(const board::board& b, build_files& out, std::string& error);

// The recorder's own: a GIF of 640 x 480.
inline constexpr int default_gif_scale = 2;

// The command: status 0 built, 1 the folder or an output is not right
// (messages on standard error), 128 + N after signal N. The GIF is
// 320 x 240 times `gif_scale` (1 to 8).
int build_board(const std::string& folder, const std::string& dir, int gif_scale = default_gif_scale);

}  // namespace kit
