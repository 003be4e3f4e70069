/*
 * Fills a board's title and image into a page template in a single pass, copying the text between
 * the placeholders unchanged. The title is escaped and the image encoded before the pass starts,
 * and both go straight to the output, which is not searched.
 */
#include "kit/board_page.h"

#include <algorithm>
#include <vector>

#include "board/board_image.h"

namespace kit {

// Works byte by byte, so UTF-8 letters pass through whole. An ampersand that already begins an
// entity is escaped again, and the text shows as it was given.
std::string html_text(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The last group may have 1 or 2 bytes; its missing bits stay 0 and its missing digits
        // become equals signs. The single byte 255 gives /w==.
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (n > 1) v |= uint32_t{bytes[i + 1]} << 8;
        if (n > 2) v |= bytes[i + 2];
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += n > 1 ? digits[v >> 6 & 63] : '=';
        out += n > 2 ? digits[v & 63] : '=';
    }
    return out;
}

bool board_page(std::string_view page_template, const board::board& b, std::string& page, std::string& error) {
    const std::string title = html_text(b.texts.title);
    const std::string image = base64(board::board_image(b));
    page.clear();
    bool have_title = false, have_board = false;
    size_t from = 0;
    for (size_t at; (at = page_template.find('@', from)) != std::string_view::npos;) {
        page.append(page_template, from, at - from);
        const std::string_view rest = page_template.substr(at);
        if (rest.starts_with("@TITLE@")) {
            page += title;
            have_title = true;
            from = at + 7;
        } else if (rest.starts_with("@BOARD@")) {
            page += image;
            have_board = true;
            from = at + 7;
        } else {
            // Any other @ is plain text. The search goes on one character later, so in @@TITLE@
            // the placeholder is still found.
            page += '@';
            from = at + 1;
        }
    }
    page.append(page_template, from);
    if (!have_title || !have_board) {
        error = std::string("not the board page's template: it has no ") + (have_title ? "@BOARD@" : "@TITLE@");
        return false;
    }
    return true;
}

}  // namespace kit
