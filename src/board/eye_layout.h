// The eyes in a picture, as the eye-colour rotation moves them: the dark
// colour visits 48, 51, 50, 49 in the small eyes' group and 52, 57, 56,
// 55, 54, 53 in the big eyes', so each eye's pupil goes round through the
// places of those entries. It should turn counter-clockwise in the eye on
// the viewer's left of a face and clockwise in the one on the right.
#pragma once

#include <string>

#include "base/png_file.h"
#include "pc/scan_out.h"
#include "report.h"

namespace board {

// Notes, not errors: a picture without eyes, or with eyes that turn the
// wrong way, still makes a working advert.
void note_eyes(const png_file::indexed_image& picture, const std::string& file, report& r);

}  // namespace board
