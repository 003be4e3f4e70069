// Board folders for the kit's tests: copies of Vorlanmere's, edited.
#pragma once

#include <functional>
#include <string>

#include "base/png_file.h"
#include "pc/scan_out.h"

namespace kit_test {

// A fresh copy of assets/boards/vorlanmere under the tests' work folder.
std::string copy_of_vorlanmere(const std::string& name);
std::string read_text(const std::string& path);
void write_text(const std::string& path, const std::string& text);
// Reads the folder's picture, lets `edit` change it, writes it back.
void edit_picture(const std::string& folder, const std::function<void(png_file::indexed_image&)>& edit);
// A true-colour PNG of `width` x `height` whose colour at (x, y) is
// `colour(x, y)` as 0xRRGGBB.
void write_rgb_png(const std::string& path, int width, int height, const std::function<unsigned(int, int)>& colour);

}  // namespace kit_test
