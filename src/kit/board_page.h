// A board's web page, from the page template the build makes (the page
// with its script and module in it): the template names the board's title
// as @TITLE@ and its image (board/board_image.h) as @BOARD@. Each is put
// in once, as text: the title escaped for HTML, the image in base64, and
// nothing put in is looked at again, so no title can reach the markup or
// the script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"

namespace kit {

// False, with a reason in `error`, when `page_template` is not one (a
// placeholder missing).
bool board_page(std::string_view page_template, const board::board& b, std::string& page, std::string& error);

// `text` as HTML text or an attribute's value.
std::string html_text(std::string_view text);
std::string base64(const std::vector<uint8_t>& bytes);

}  // namespace kit
