// A board's advert folder as a whole: picture.png, banner.txt,
// notice.txt and board.txt, checked together.
#pragma once

#include <string>

#include "board_texts.h"
#include "report.h"

namespace kit {

// Every rule of every file; `texts` holds what could be read.
void check_folder(const std::string& folder, board_texts& texts, report& r);

// The texts as the C++ source the advert is built with; false, with
// "path: reason" in `error`, when the file could not be written (an
// earlier one is left as it was then).
bool write_texts_source(const std::string& path, const board_texts& texts, std::string& error);

}  // namespace kit
