// eyes.txt, a board's rolling eyes for a picture that has none painted:
// one eye a line, "small X Y" or "big X Y", X and Y the eye's centre in
// the picture's pixels (0-319, 0-199); "#" starts a comment. The eyes are
// painted into the picture as it is loaded, in the advert's eye groups
// (board/eye_shapes.h), so the picture file stays as it was imported and
// a new import keeps them. An eye must lie inside the picture, clear of
// the band the banner covers (rows 19-26) and of every other eye.
#pragma once

#include <string>
#include <vector>

#include "board/eye_shapes.h"
#include "board/report.h"
#include "board/utf8_lines.h"
#include "base/png_file.h"

namespace board {

struct eye_place {
    bool big = false;
    int x = 0, y = 0;
    int line = 0;   // in eyes.txt
    eye_side side = eye_side::left;   // of its pair, the nearest eye of its size
};

// At most this many eyes; the picture has room for about 30 big ones or
// 700 small ones, so the list is a mistake long before.
inline constexpr int most_eyes = 200;

// The entry `vorlanmere-kit import` keeps at the eye groups' white (54,
// 54, 54) for painted eyes, so that the pupils' places that are not dark
// blend into the white around them (in Vorlanmere's picture, 255 is).
inline constexpr int imported_eye_white = 58;

// Reads FOLDER/eyes.txt into `eyes` when the folder has one (none is no
// error: `eyes` is left empty), with a message in `r` for every line that
// breaks a rule; false when one does.
bool read_eyes(const std::string& folder, std::vector<eye_place>& eyes, report& r);
// The same for eyes.txt's lines already read (utf8_lines.h), `file` the
// name messages give.
bool eyes_of(const std::string& file, const std::vector<text_line>& lines, std::vector<eye_place>& eyes, report& r);

// Paints the eyes into the picture: pupils in the eye groups' entries, a
// rim in entry 0, the white in an entry that holds the eye groups' white
// and does not rotate (the nearest colour when none does).
void paint_eyes(png_file::indexed_image& picture, const std::vector<eye_place>& eyes);

}  // namespace board
