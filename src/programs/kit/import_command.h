// `vorlanmere-kit import IMAGE FOLDER/picture.png` and `vorlanmere-kit
// eyes FOLDER`: the commands that make and show a board's picture.
#pragma once

#include <string>
#include <string_view>

#include "kit/picture_import.h"

namespace kit {

struct import_request {
    std::string image;     // a PNG or JPEG
    std::string picture;   // FOLDER/picture.png
    std::string preview;   // a PNG to show the result in, or empty
    framing choice;
};

// The values of --crop X,Y,WIDTH,HEIGHT and --focus X,Y; false, with the
// reason, when `value` is not of that form.
bool read_crop(std::string_view value, framing& choice, std::string& error);
bool read_focus(std::string_view value, framing& choice, std::string& error);

// The exit status: 0 made, 1 refused (messages on standard error).
int import_picture(const import_request& request);

// Prints where the folder's eyes.txt puts the eyes and writes the picture
// with them as FOLDER/eyes-preview.png; the exit status as for import.
int show_eyes(const std::string& folder);

}  // namespace kit
