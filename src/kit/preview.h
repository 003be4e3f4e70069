// A picture as the monitor shows it, for the sysop to look at before
// building: 640 x 480, the 320 x 200 picture's pixels widened to the 4:3
// screen's shape (each two across and 2.4 down), and the band of rows
// 19-26, where the banner runs, marked by a line above and below it.
#pragma once

#include <string>

#include "base/png_file.h"

namespace kit {

// Writes the preview of `picture` (320 x 200, palette at its starting
// colours) as an RGB PNG; false, with "path: reason", when it cannot.
bool write_preview(const std::string& path, const png_file::indexed_image& picture, std::string& error);

}  // namespace kit
