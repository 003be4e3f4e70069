/*
 * Turns a file's bytes into numbered lines of code points, and gives characters back as UTF-8 for
 * messages. Reading from disk adds a size cap, then hands over to the same splitter that takes
 * bytes from memory. Decoding stops at the first bad sequence, so a failed call may leave the
 * lines before it in the list.
 */
#include "utf8_lines.h"

#include <cstdio>

#include "base/input_file.h"
#include "base/cp437.h"

namespace board {

namespace {

// A text of a board's advert is a few kilobytes; anything much larger is
// not the file the user meant.
constexpr std::size_t largest_file = 1 << 20;

// Decodes one UTF-8 sequence at `at`; false when the bytes there are not
// one (overlong forms, surrogates and values past U+10FFFF included).
bool decode(const std::string& bytes, std::size_t& at, char32_t& c) {
    // Plain char may be signed, and a byte such as 0xC3 would then be negative in the comparisons
    // below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char first = byte(at);
    int extra = 0;
    char32_t least = 0;
    if (first < 0x80) {
        c = first;
        ++at;
        return true;
    } else if ((first & 0xE0) == 0xC0) {
        extra = 1, c = first & 0x1F, least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2, c = first & 0x0F, least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3, c = first & 0x07, least = 0x10000;
    } else {
        return false;
    }
    if (at + extra >= bytes.size()) return false;
    // For C3 A9, 0x03 shifted by 6 is 0xC0, and the low six bits of A9, 0x29, make it U+00E9.
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return false;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // C0 80 comes out as 0, below the 0x80 a two-byte form must reach, and is refused. The
    // position moves only after this test, so on failure it still points at the bad sequence.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    at += extra + 1;
    return true;
}

}  // namespace

bool read_utf8_lines(const std::string& path, const std::string& shown, std::vector<text_line>& lines, report& r) {
    // Must come before the first error, as messages are counted only from then on.
    r.keep_to_a_screenful(shown);
    std::string bytes, reason;
    if (!base::read_regular_file(path, largest_file, bytes, reason)) {
        // A refused size is known only by how the reason starts, so this text must stay in step
        // with read_regular_file.
        if (reason.rfind("larger than", 0) == 0)
            r.error(shown, "is larger than 1 MB: this is not a text of the advert");
        else
            r.error(shown, "cannot be read: " + reason + "; the folder needs this file");
        return false;
    }
    return utf8_lines_of(bytes, shown, lines, r);
}

bool utf8_lines_of(const std::string& bytes, const std::string& shown, std::vector<text_line>& lines, report& r) {
    std::size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    lines.clear();
    text_line line{1, {}};
    while (at < bytes.size()) {
        char32_t c;
        if (!decode(bytes, at, c)) {
            r.error(text_place(shown, line.number, static_cast<int>(line.chars.size()) + 1),
                    "this is not UTF-8: save the file as UTF-8 text");
            return false;
        }
        if (c == '\n') {
            // Only a CR right before the LF belongs to the line end; one elsewhere stays as a
            // character and counts in columns.
            if (!line.chars.empty() && line.chars.back() == '\r') line.chars.pop_back();
            lines.push_back(line);
            line = {line.number + 1, {}};
        } else {
            line.chars.push_back(c);
        }
    }
    if (!line.chars.empty()) lines.push_back(line);
    return true;
}

std::string to_utf8(char32_t c) {
    char out[4];
    return std::string(out, base::encode_utf8(c, out));
}

std::string to_utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) out += to_utf8(c);
    return out;
}

std::string code_point_name(char32_t c) {
    char name[16];
    // At least four hex digits, more when the value needs them: U+00E9, but U+1F600.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// Built by appending: GCC 12 warns falsely on "literal" + a temporary.
std::string quoted(char32_t c) {
    std::string text = "'";
    text += to_utf8(c);
    text += "' (";
    text += code_point_name(c);
    return text += ")";
}

}  // namespace board
