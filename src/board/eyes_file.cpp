/*
 * Reads the eyes a board wants from eyes.txt, checks where they stand and paints them into its
 * picture. read_eyes hands the file's lines to eyes_of, which splits each into tokens, tests it
 * against the eyes accepted so far and finally has choose_sides set the turning directions.
 * paint_eyes comes after that, as it draws by those sides. A faulty line is reported and skipped,
 * so the list can hold eyes even when the result is false.
 */
#include "eyes_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "advert_palette.h"
#include "utf8_lines.h"

namespace board {

namespace {

struct token {
    std::string text;
    int column;  // from 1
};

// A # ends the line even inside a word, so "12#left" yields the token "12". Columns count
// characters, not UTF-8 bytes, because the split happens before the conversion.
std::vector<token> tokens_of(const std::u32string& line) {
    std::vector<token> tokens;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') ++i;
        tokens.push_back({to_utf8(line.substr(start, i - start)), static_cast<int>(start) + 1});
    }
    return tokens;
}

// Takes digits with an optional leading minus; a plus sign or a decimal point is refused. Six
// characters at most keep atoi from overflowing, with -99999 and 999999 as the extremes. value is
// left alone on failure.
bool whole_number(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-' && text.size() > 1)) return false;
    value = std::atoi(text.c_str());
    return true;
}

int reach_x(const eye_place& e) { return e.big ? board::big_reach_x : board::small_reach_x; }
int reach_y(const eye_place& e) { return e.big ? board::big_reach_y : board::small_reach_y; }

std::string size_words(const eye_place& e) {
    return e.big ? "a big eye is 31 x 25 pixels" : "a small eye is 9 x 9 pixels";
}

// The rules of one eye's place; true when it keeps them.
bool check_place(const eye_place& e, const std::vector<eye_place>& before, const std::string& where, report& r) {
    const int rx = reach_x(e), ry = reach_y(e);
    // Both edges may be touched: a big eye fits with its centre at 15-304 across and 12-187 down.
    if (e.x - rx < 0 || e.x + rx > 319 || e.y - ry < 0 || e.y + ry > 199) {
        r.error(where, "the eye at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ") reaches past the " +
                           "picture's edge (" + size_words(e) + "): put its centre " + std::to_string(rx) + "-" +
                           std::to_string(319 - rx) + " across and " + std::to_string(ry) + "-" +
                           std::to_string(199 - ry) + " down");
        return false;
    }
    // True when eye and band share a row. A small eye reaches 4 rows, so centres on rows 15-30 are
    // refused while 14 and 31 pass.
    if (e.y + ry >= band_first_row && e.y - ry <= band_last_row) {
        r.error(where, "the eye at (" + std::to_string(e.x) + ", " + std::to_string(e.y) +
                           ") would lie under the band of rows 19-26, which the banner covers (" + size_words(e) +
                           "): put its centre above row " + std::to_string(band_first_row - ry) +
                           " or below row " + std::to_string(band_last_row + ry));
        return false;
    }
    for (const eye_place& other : before) {
        // Compares the eyes as rectangles, so corners count even where the round shapes would not
        // meet. Two small eyes overlap while their centres are at most 8 apart both ways; 9 apart
        // in one direction is enough.
        if (std::abs(other.x - e.x) > reach_x(other) + rx || std::abs(other.y - e.y) > reach_y(other) + ry) continue;
        r.error(where, "this eye overlaps the eye of line " + std::to_string(other.line) + " at (" +
                           std::to_string(other.x) + ", " + std::to_string(other.y) + "): " + size_words(e) +
                           ", " + (other.big ? "a big one 31 x 25" : "a small one 9 x 9") + "; move one of them");
        return false;
    }
    return true;
}

// The eye on the viewer's left of a pair turns counter-clockwise; an eye
// without another of its size turns as a left one.
void choose_sides(std::vector<eye_place>& eyes) {
    for (eye_place& e : eyes) {
        const eye_place* nearest = nullptr;
        long best = 0;
        for (const eye_place& other : eyes) {
            if (&other == &e || other.big != e.big) continue;
            // The squared distance orders the eyes as the distance would, so no root is taken.
            const long d = static_cast<long>(other.x - e.x) * (other.x - e.x) +
                           static_cast<long>(other.y - e.y) * (other.y - e.y);
            if (!nearest || d < best) nearest = &other, best = d;
        }
        // Of two small eyes at x 100 and 120 in one row, the first becomes left and the second
        // right. With equal x neither is to the right, so both turn as left ones.
        e.side = nearest && nearest->x < e.x ? eye_side::right : eye_side::left;
    }
}

}  // namespace

bool read_eyes(const std::string& folder, std::vector<eye_place>& eyes, report& r) {
    eyes.clear();
    const std::string file = folder + "/eyes.txt";
    // No eyes.txt is a board without painted eyes, not a fault.
    struct stat info {};
    // lstat does not follow links, so a link to a missing file counts as present and goes on to
    // the reader, as does a failure other than ENOENT. eyes is already empty here.
    if (::lstat(file.c_str(), &info) != 0 && errno == ENOENT) return true;
    std::vector<text_line> lines;
    return read_utf8_lines(file, file, lines, r) && eyes_of(file, lines, eyes, r);
}

bool eyes_of(const std::string& file, const std::vector<text_line>& lines, std::vector<eye_place>& eyes, report& r) {
    eyes.clear();
    bool good = true;
    for (const text_line& line : lines) {
        const std::vector<token> t = tokens_of(line.chars);
        if (t.empty()) continue;
        const std::string where = text_place(file, line.number, t[0].column);
        if (t[0].text != "small" && t[0].text != "big") {
            r.error(where, "'" + t[0].text + "' is not a size of eye: write \"small X Y\" or \"big X Y\"");
            good = false;
            continue;
        }
        eye_place e;
        e.big = t[0].text == "big";
        e.line = line.number;
        if (t.size() < 3 || !whole_number(t[1].text, e.x) || !whole_number(t[2].text, e.y)) {
            // Picks the token the error points at: a bad X first, then the third token, and the
            // size word when Y is missing. "small 40" points at "small", "small 40 b" at "b".
            const token& bad = t.size() >= 2 && !whole_number(t[1].text, e.x) ? t[1] : t.size() >= 3 ? t[2] : t[0];
            r.error(text_place(file, line.number, bad.column),
                    "an eye needs its centre as two whole numbers, X across (0-319) and Y down (0-199): \"" +
                        t[0].text + " X Y\"");
            good = false;
            continue;
        }
        if (t.size() > 3) {
            r.error(text_place(file, line.number, t[3].column),
                    "more than an eye's size and centre on the line: write one eye a line, a comment after #");
            good = false;
            continue;
        }
        // Only accepted eyes count towards the limit. Unlike the other faults this one ends the
        // work at once: later lines go unchecked and choose_sides does not run.
        if (static_cast<int>(eyes.size()) == most_eyes) {
            r.error(where, "more than " + std::to_string(most_eyes) + " eyes: the picture has no room for them all");
            return false;
        }
        // Of two overlapping eyes the later line gets the error, and a refused eye does not stand
        // in the way of those after it.
        if (!check_place(e, eyes, where, r)) {
            good = false;
            continue;
        }
        eyes.push_back(e);
    }
    // Waits for the whole list, because an eye's partner may stand on a later line.
    choose_sides(eyes);
    return good;
}

void paint_eyes(png_file::indexed_image& picture, const std::vector<eye_place>& eyes) {
    if (eyes.empty()) return;
    int white = 15;
    double best = 1e9;
    for (int i = 0; i < 256; ++i) {
        // The eye-colour rotation moves the colours of these entries, so none of them can serve as
        // a steady white.
        if (i >= small_eyes_first && i <= big_eyes_last) continue;
        const level_colour c = palette_colour(picture, i);
        const double d = (c.red - eye_white.red) * (c.red - eye_white.red) +
                         (c.green - eye_white.green) * (c.green - eye_white.green) +
                         (c.blue - eye_white.blue) * (c.blue - eye_white.blue);
        // The nearest colour wins. Among equally near entries the lowest index stays, unless
        // imported_eye_white is one of them, which then takes the tie.
        if (d < best || (d == best && i == imported_eye_white)) best = d, white = i;
    }
    const auto put = [&](int x, int y, uint8_t colour) {
        // check_place works with a fixed 320 x 200, but this tests the picture's own size, so
        // pixels beyond a smaller picture are dropped.
        if (x >= 0 && x < picture.width && y >= 0 && y < picture.height)
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = colour;
    };
    for (const eye_place& e : eyes) {
        if (e.big) big_eye(e.x, e.y, e.side, static_cast<uint8_t>(white), put);
        else small_eye(e.x, e.y, e.side, static_cast<uint8_t>(white), put);
    }
}

}  // namespace board
