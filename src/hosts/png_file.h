// Screens as PNG files (libpng): RGB for what the monitor showed, indexed
// for pictures that keep their colour indices.
#pragma once

#include <string>

#include "pc/scan_out.h"

namespace hosts {

// Writes the image as an 8-bit RGB PNG; false when the file could not be
// written (nothing is left behind then).
bool write_png(const std::string& path, const pc::screen_image& image);

}  // namespace hosts
