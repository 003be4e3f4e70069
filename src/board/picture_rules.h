// The rules a board's picture.png must keep for the advert's code, and
// the notes on things that work but may not look as meant.
#pragma once

#include <string>

#include "base/png_file.h"
#include "pc/scan_out.h"
#include "report.h"

namespace board {

// Reads `file` if it is a 320 x 200 palette PNG; false, with an error in
// `r`, when it is not.
bool read_picture_file(const std::string& file, png_file::indexed_image& picture, report& r);
void check_picture(const png_file::indexed_image& picture, const std::string& file, report& r);

}  // namespace board
