// The screen as the monitor showed it, written as an RGB PNG file: the
// headless host's shots, the window's icon, the font sheets.
#pragma once

#include <string>

#include "pc/scan_out.h"

namespace headless {

// Whole or not at all (png_file::write_rgb); false, with "path: reason" in
// `error`.
bool write_png(const std::string& path, const pc::screen_image& image, std::string& error);
// The same where only success matters.
bool write_png(const std::string& path, const pc::screen_image& image);

}  // namespace headless
