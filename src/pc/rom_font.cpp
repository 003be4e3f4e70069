// The system ROM's 8 x 8 character font. The glyphs are kept as art in
// assets/fonts/rom_font_8x8.inc; this file turns the art into the ROM's
// byte layout while it compiles, so a mistake in the art stops the build
// rather than showing up as a wrong glyph on screen.
#include "pc/rom_font.h"
#include "pc/glyph_art.h"

#include <string_view>

namespace pc {

namespace {

constexpr std::string_view font_art =
#include "../../assets/fonts/rom_font_8x8.inc"
    ;

constexpr int glyph_count = 128;
constexpr int glyph_rows = 8;

enum class art_error { none, stray_line, bad_label, bad_row, short_glyph, long_glyph, wrong_count };

struct parsed_font {
    std::array<uint8_t, 1024> table{};
    art_error error = art_error::none;
    int error_glyph = -1;   // where the error was found: the glyph being
    int error_row = -1;     // read (its code point) and the row in it
};

constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "0xNN name": the code point NN must be the one that comes next.
constexpr bool label_matches(std::string_view line, int code_point) {
    if (line.size() < 4 || line[0] != '0' || line[1] != 'x') return false;
    const int high = hex_digit(line[2]);
    const int low = hex_digit(line[3]);
    if (high < 0 || low < 0) return false;
    if (line.size() > 4 && line[4] != ' ') return false;
    return high * 16 + low == code_point;
}


constexpr parsed_font parse(std::string_view art) {
    parsed_font font;
    int glyph = -1;     // the glyph whose rows are being read
    int row = glyph_rows;
    auto fail = [&](art_error e) {
        font.error = e;
        font.error_glyph = glyph;
        font.error_row = row;
        return font;
    };
    while (!art.empty()) {
        const size_t end = art.find('\n');
        const std::string_view line = art.substr(0, end);
        art = end == std::string_view::npos ? std::string_view{} : art.substr(end + 1);
        if (line.empty()) continue;
        if (line[0] == '#' || line[0] == '.') {
            if (glyph < 0 || row == glyph_rows) return fail(art_error::long_glyph);
            const int bits = parse_glyph_row(line);
            if (bits < 0) return fail(art_error::bad_row);
            font.table[static_cast<size_t>(glyph * glyph_rows + row++)] = static_cast<uint8_t>(bits);
        } else if (line[0] == '0') {
            if (row != glyph_rows) return fail(art_error::short_glyph);
            if (glyph + 1 == glyph_count) return fail(art_error::wrong_count);
            if (!label_matches(line, glyph + 1)) return fail(art_error::bad_label);
            ++glyph;
            row = 0;
        } else {
            return fail(art_error::stray_line);
        }
    }
    if (row != glyph_rows) return fail(art_error::short_glyph);
    if (glyph + 1 != glyph_count) return fail(art_error::wrong_count);
    return font;
}

constexpr parsed_font parsed = parse(font_art);

static_assert(parsed.error != art_error::stray_line, "font art: a line that is neither a label nor a row");
static_assert(parsed.error != art_error::bad_label, "font art: a label must be 0xNN, NN the next code point");
static_assert(parsed.error != art_error::bad_row, "font art: a row must be exactly 8 of '#' and '.'");
static_assert(parsed.error != art_error::short_glyph, "font art: a glyph with fewer than 8 rows");
static_assert(parsed.error != art_error::long_glyph, "font art: a glyph with more than 8 rows");
static_assert(parsed.error != art_error::wrong_count, "font art: there must be exactly 128 glyphs");
// Left incomplete but for "no error", so that a fault in the art makes the
// compiler name the glyph (code point) and row where it was found.
template <int glyph, int row>
struct font_art_error_at;
template <>
struct font_art_error_at<-1, -1> {};
[[maybe_unused]] constexpr font_art_error_at<parsed.error_glyph, parsed.error_row> font_art_checked{};

}  // namespace

const std::array<uint8_t, 1024>& rom_font_8x8_table() { return parsed.table; }

}  // namespace pc
