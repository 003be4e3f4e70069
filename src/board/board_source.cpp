/*
 * Builds one string of C++ source from a board: the picture and palette become decimal tables,
 * then each text becomes a char array of fixed size. Tables go through numbers and texts through
 * string_literal, so the result is plain ASCII whatever bytes the board holds.
 */
#include "board/board_source.h"

#include <cstdio>

#include "board/played_board.h"

namespace board {

std::string string_literal(const std::string& bytes) {
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Counts bytes of the text, not the characters they take once escaped. Byte 0 is exempt,
        // so a text of exactly 64 bytes stays in one piece.
        if (i > 0 && i % 64 == 0) out += "\"\n    \"";
        // The question mark is escaped too, so that two in a row cannot begin a trigraph.
        if (b >= 32 && b < 127 && b != '"' && b != '\\' && b != '?') {
            out += static_cast<char>(b);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", b);
            out += escape;
        }
    }
    return out + "\"";
}

namespace {

std::string numbers(const uint8_t* bytes, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += std::to_string(bytes[i]);
        // At a multiple of 32 both conditions meet on the same index, so no empty row follows.
        out += i % 32 == 31 || i + 1 == count ? ",\n" : ",";
    }
    return out;
}

}  // namespace

std::string board_source(const board& b) {
    std::string source =
        "// Generated from the board's folder (picture.png, banner.txt, notice.txt,\n"
        "// board.txt): edit the folder, not this. Texts are code page 437 bytes,\n"
        "// the title UTF-8.\n"
        "#include <cstdint>\n\n";
    source += "uint8_t picture[64000] = {\n" + numbers(b.picture.data(), b.picture.size()) + "};\n";
    source += "uint8_t picture_palette[768] = {\n" + numbers(b.palette.data(), b.palette.size()) + "};\n";
    // The literal and its terminator must fit in room, or the generated source does not compile; a
    // shorter text leaves zeros behind it.
    const auto define = [&](const char* name, size_t room, const std::string& bytes) {
        source += std::string("char ") + name + "[" + std::to_string(room) + "] =\n    " + string_literal(bytes) + ";\n";
    };
    define("scroll_text", scroll_text_room, b.texts.scroll_text);
    define("closing_line_1", closing_line_room, b.texts.closing_lines[0]);
    define("closing_line_2", closing_line_room, b.texts.closing_lines[1]);
    define("closing_line_3", closing_line_room, b.texts.closing_lines[2]);
    define("board_title", title_room, b.texts.title);
    define("dos_program_name", program_room, b.texts.program);
    return source;
}

}  // namespace board
