// The text-mode font is built at compile time from three sources, each
// code point from exactly one of them:
//  - hand-drawn art (assets/fonts/text_font_8x16.inc): letters, digits,
//    punctuation, symbols and Greek, as rows of '#' and '.';
//  - accented letters, a drawn base letter with a drawn mark over or
//    under it, so that every 'e' with an accent keeps the same 'e';
//  - the shades, blocks and line-drawing pieces 176 to 223, generated
//    from their geometry so that pieces join from cell to cell exactly.
#include "pc/text_font.h"
#include "pc/glyph_art.h"

#include <string_view>

namespace pc {

namespace {

#include "../../assets/fonts/text_font_8x16.inc"

using glyph_table = std::array<uint8_t, 4096>;

// ---------------------------------------------------------------------------
// Art parser. The art is a sequence of blocks: a label line "= N name"
// (N the code point in decimal, the rest free), then 16 rows of exactly 8
// '#' or '.'. Lines starting with ';' and empty lines between blocks are
// comments. Any other shape is an error, reported by its line number.

struct art {
    glyph_table rows{};
    std::array<bool, 256> drawn{};
    int error_line = 0;   // 0: well formed
};

constexpr std::string_view trim_end(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

struct line_reader {
    std::string_view text;
    int number = 0;
    constexpr bool done() const { return text.empty(); }
    constexpr std::string_view next() {
        const auto end = text.find('\n');
        const auto line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        return trim_end(line);
    }
};

// The code point of a label line, or -1 when the line is no label.
constexpr int parse_label(std::string_view line) {
    if (line.size() < 3 || line[0] != '=' || line[1] != ' ') return -1;
    int value = 0;
    std::size_t i = 2;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) value = value * 10 + (line[i] - '0');
    if (i == 2 || i - 2 > 3 || value > 255) return -1;
    if (i < line.size() && line[i] != ' ') return -1;
    return value;
}


constexpr art parse_art(std::string_view text) {
    art result;
    line_reader lines{text};
    while (!lines.done()) {
        const auto line = lines.next();
        if (line.empty() || line[0] == ';') continue;
        const int code = parse_label(line);
        if (code < 0 || result.drawn[code]) {
            result.error_line = lines.number;
            return result;
        }
        result.drawn[code] = true;
        for (int r = 0; r < text_glyph_rows; ++r) {
            const int bits = lines.done() ? -1 : parse_glyph_row(lines.next());
            if (bits < 0) {
                result.error_line = lines.number;
                return result;
            }
            result.rows[16 * code + r] = static_cast<uint8_t>(bits);
        }
    }
    return result;
}

constexpr art drawn = parse_art(glyph_art);
constexpr art marks = parse_art(mark_art);
// On malformed art the compiler shows the line of the .inc file at fault.
static_assert((drawn.error_line ? drawn.error_line + glyph_art_line - 1 : 0) == 0, "malformed glyph art");
static_assert((marks.error_line ? marks.error_line + mark_art_line - 1 : 0) == 0, "malformed mark art");

// ---------------------------------------------------------------------------
// Accented letters. Marks are drawn where a small letter's accent goes
// (rows 2 to 4, over an x-height starting at row 6; cedillas at 12 to 14).
// Over a small letter the base's own rows above the x-height are dropped,
// which takes the dot off the i; over a capital, whose top is row 3, the
// mark moves up three rows.

enum mark_id : uint8_t { acute, grave, circumflex, diaeresis, ring, tilde, cedilla };
enum placement : uint8_t { over_small, over_capital, under };

struct accented {
    uint8_t code;
    char base;
    mark_id mark;
    placement where;
};

constexpr accented accented_letters[] = {
    {128, 'C', cedilla, under},       {129, 'u', diaeresis, over_small}, {130, 'e', acute, over_small},
    {131, 'a', circumflex, over_small}, {132, 'a', diaeresis, over_small}, {133, 'a', grave, over_small},
    {134, 'a', ring, over_small},      {135, 'c', cedilla, under},        {136, 'e', circumflex, over_small},
    {137, 'e', diaeresis, over_small}, {138, 'e', grave, over_small},     {139, 'i', diaeresis, over_small},
    {140, 'i', circumflex, over_small}, {141, 'i', grave, over_small},    {142, 'A', diaeresis, over_capital},
    {144, 'E', acute, over_capital},   {147, 'o', circumflex, over_small}, {148, 'o', diaeresis, over_small},
    {149, 'o', grave, over_small},     {150, 'u', circumflex, over_small}, {151, 'u', grave, over_small},
    {152, 'y', diaeresis, over_small}, {153, 'O', diaeresis, over_capital}, {154, 'U', diaeresis, over_capital},
    {160, 'a', acute, over_small},     {161, 'i', acute, over_small},     {162, 'o', acute, over_small},
    {163, 'u', acute, over_small},     {164, 'n', tilde, over_small},     {165, 'N', tilde, over_capital},
};

constexpr void compose(glyph_table& t, const accented& a) {
    const int base = 16 * static_cast<uint8_t>(a.base);
    const int mark = 16 * a.mark;
    for (int r = 0; r < 16; ++r) {
        const uint8_t keep = (a.where == over_small && r < 5) ? 0 : drawn.rows[base + r];
        const int from = a.where == over_capital ? r + 3 : r;
        const uint8_t add = from < 16 ? marks.rows[mark + from] : 0;
        t[16 * a.code + r] = static_cast<uint8_t>(keep | add);
    }
}

// ---------------------------------------------------------------------------
// Line drawing. Each piece is four arms, up, down, left and right, each
// none, single or double. A single line is one stroke through the cell's
// centre; a double line is two strokes with one blank between them,
// centred the same way. Every arm runs to the cell's edge, so a piece
// meets its neighbour's matching arm on the same rows or columns.
//
// Where arms meet, each stroke stops where it meets the first stroke
// across its path: the inner stroke of a double corner at the inner
// stroke of the other arm, the outer at the outer. A single stroke
// crosses a double line through the gap only when the single line runs
// on through the piece, as in the crossings 215 and 216.

enum arm : uint8_t { none, single, twin };

struct box_piece {
    arm up, down, left, right;
};

// Columns of the vertical strokes, rows of the horizontal ones. Vertical
// strokes are two dots wide to weigh as much as a one-line horizontal
// stroke on the 4:3 screen; the double pair spans columns 2 to 6, the
// middle of a 9-dot cell.
constexpr int single_column_first = 3, single_column_last = 4;
constexpr int twin_a_first = 2, twin_a_last = 3;
constexpr int twin_b_first = 5, twin_b_last = 6;
constexpr int single_row = 7;
constexpr int twin_row_p = 6, twin_row_q = 8;

constexpr box_piece box_pieces[] = {
    // 179-191
    {single, single, none, none},  {single, single, single, none}, {single, single, twin, none},
    {twin, twin, single, none},    {none, twin, single, none},     {none, single, twin, none},
    {twin, twin, twin, none},      {twin, twin, none, none},       {none, twin, twin, none},
    {twin, none, twin, none},      {twin, none, single, none},     {single, none, twin, none},
    {none, single, single, none},
    // 192-207
    {single, none, none, single},  {single, none, single, single}, {none, single, single, single},
    {single, single, none, single}, {none, none, single, single},  {single, single, single, single},
    {single, single, none, twin},  {twin, twin, none, single},     {twin, none, none, twin},
    {none, twin, none, twin},      {twin, none, twin, twin},       {none, twin, twin, twin},
    {twin, twin, none, twin},      {none, none, twin, twin},       {twin, twin, twin, twin},
    {single, none, twin, twin},
    // 208-218
    {twin, none, single, single},  {none, single, twin, twin},     {none, twin, single, single},
    {twin, none, none, single},    {single, none, none, twin},     {none, single, none, twin},
    {none, twin, none, single},    {twin, twin, single, single},   {single, single, twin, twin},
    {single, none, single, none},  {none, single, none, single},
};
static_assert(std::size(box_pieces) == 218 - 179 + 1);

// The arms that matter to one stroke: for the left arm's strokes, the up
// and down arms across its path and the right arm straight ahead. The
// right arm, and the up and down arms with rows for columns, use the same
// rule through mirrored positions.
struct arms_view {
    arm near_across, far_across, ahead;
};

// Positions of the crossing strokes, counted from the edge the stroke
// starts at: the single stroke's far side, the nearer and the farther
// stroke of a double pair.
struct stroke_stops {
    int single_last, twin_near, twin_far;
};

// Where a stroke from the edge stops, in the same count. `side` is 0 for
// a single arm's stroke, 1 for the stroke of a double arm on the
// near_across side, 2 for the other one.
constexpr int stroke_end(arms_view v, int side, stroke_stops s, int through) {
    const arm across = v.near_across > v.far_across ? v.near_across : v.far_across;
    if (across == none) return through;
    if (across == single) return s.single_last;
    if (side == 0) {
        if (v.ahead != none) return through;
        return v.near_across == twin && v.far_across == twin ? s.twin_near : s.twin_far;
    }
    const arm on_my_side = side == 1 ? v.near_across : v.far_across;
    if (on_my_side != none) return s.twin_near;
    return v.ahead == twin ? through : s.twin_far;
}

struct extent {
    int first, last;
};

constexpr void set_pixel(glyph_table& t, int code, int row, int column) {
    t[16 * code + row] = static_cast<uint8_t>(t[16 * code + row] | (0x80 >> column));
}

// Left arm strokes; mirrored for the right arm.
constexpr void draw_horizontal(glyph_table& t, int code, box_piece p, bool right) {
    const arm a = right ? p.right : p.left;
    if (a == none) return;
    const arms_view v{p.up, p.down, right ? p.left : p.right};
    const stroke_stops s = right ? stroke_stops{7 - single_column_first, 7 - twin_b_first, 7 - twin_a_first}
                                 : stroke_stops{single_column_last, twin_a_last, twin_b_last};
    struct stroke { int row, side; };
    const stroke strokes[2] = {a == single ? stroke{single_row, 0} : stroke{twin_row_p, 1}, {twin_row_q, 2}};
    for (int i = 0; i < (a == single ? 1 : 2); ++i) {
        const int end = stroke_end(v, strokes[i].side, s, 7);
        for (int c = 0; c <= end; ++c) set_pixel(t, code, strokes[i].row, right ? 7 - c : c);
    }
}

// Up arm strokes; mirrored for the down arm.
constexpr void draw_vertical(glyph_table& t, int code, box_piece p, bool down) {
    const arm a = down ? p.down : p.up;
    if (a == none) return;
    const arms_view v{p.left, p.right, down ? p.up : p.down};
    const stroke_stops s = down ? stroke_stops{15 - single_row, 15 - twin_row_q, 15 - twin_row_p}
                                : stroke_stops{single_row, twin_row_p, twin_row_q};
    if (a == single) {
        const int end = stroke_end(v, 0, s, 15);
        for (int r = 0; r <= end; ++r)
            for (int c = single_column_first; c <= single_column_last; ++c) set_pixel(t, code, down ? 15 - r : r, c);
        return;
    }
    const extent columns[2] = {{twin_a_first, twin_a_last}, {twin_b_first, twin_b_last}};
    for (int i = 0; i < 2; ++i) {
        const int end = stroke_end(v, i + 1, s, 15);
        for (int r = 0; r <= end; ++r)
            for (int c = columns[i].first; c <= columns[i].last; ++c) set_pixel(t, code, down ? 15 - r : r, c);
    }
}

constexpr void draw_box_piece(glyph_table& t, int code, box_piece p) {
    draw_horizontal(t, code, p, false);
    draw_horizontal(t, code, p, true);
    draw_vertical(t, code, p, false);
    draw_vertical(t, code, p, true);
}

// Shades: one dot in four, one in two, three in four, each dot's
// neighbours on the rows above and below shifted by two columns so the
// dots never line up into stripes on an 80-column screen.
constexpr void draw_shades_and_blocks(glyph_table& t) {
    for (int r = 0; r < 16; ++r) {
        const bool even = r % 2 == 0;
        t[16 * 176 + r] = even ? 0x88 : 0x22;
        t[16 * 177 + r] = even ? 0xAA : 0x55;
        t[16 * 178 + r] = even ? 0x77 : 0xDD;
        t[16 * 219 + r] = 0xFF;
        t[16 * 220 + r] = r >= 8 ? 0xFF : 0x00;
        t[16 * 221 + r] = 0xF0;
        t[16 * 222 + r] = 0x0F;
        t[16 * 223 + r] = r < 8 ? 0xFF : 0x00;
    }
}

// ---------------------------------------------------------------------------

enum source : uint8_t { unset, from_art, from_accents, from_geometry, clashing };

constexpr std::array<source, 256> sources() {
    std::array<source, 256> s{};
    auto claim = [&s](int code, source by) { s[code] = s[code] == unset ? by : clashing; };
    for (int c = 0; c < 256; ++c)
        if (drawn.drawn[c]) claim(c, from_art);
    for (const auto& a : accented_letters) claim(a.code, from_accents);
    for (int c = 176; c <= 223; ++c) claim(c, from_geometry);
    return s;
}

// 0 and 255 stay blank; every other code point comes from one source.
constexpr bool each_code_point_once() {
    const auto s = sources();
    for (int c = 1; c < 255; ++c)
        if (s[c] == unset || s[c] == clashing) return false;
    return s[0] == unset && s[255] == unset;
}
static_assert(each_code_point_once(), "a code point is missing or comes from two sources");

constexpr glyph_table build() {
    glyph_table t = drawn.rows;
    for (const auto& a : accented_letters) compose(t, a);
    draw_shades_and_blocks(t);
    for (int c = 179; c <= 218; ++c) draw_box_piece(t, c, box_pieces[c - 179]);
    return t;
}

constexpr glyph_table table = build();

}  // namespace

const std::array<uint8_t, 4096>& text_font_8x16() { return table; }

}  // namespace pc
