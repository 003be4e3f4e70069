/*
 * Judges a board's picture in two stages: the PNG is read with its size vetted, then the decoded
 * palette and pixels are held against what the advert needs. The second stage stops at a wrong
 * size; otherwise its checks run one after another and add to the same report, so one run shows
 * the faults of all of them. It returns nothing: the caller learns the outcome from the report.
 */
#include "picture_rules.h"

#include <cstdio>

#include "advert_palette.h"
#include "eye_layout.h"

namespace board {

namespace {

constexpr int shown_per_rule = 8;

std::string levels(level_colour c) {
    return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + ")";
}

std::string entry_place(const std::string& file, int index) {
    return file + ": palette entry " + std::to_string(index);
}

// Red, green and blue lie one after another, so i / 3 is the entry and i % 3 the component: byte
// 700 is entry 233's green. A value that no level widens to is refused; 80 is one, as level 19
// gives 77 and level 20 gives 81.
void check_levels(const png_file::indexed_image& picture, const std::string& file, report& r) {
    message_limit limit(shown_per_rule);
    for (int i = 0; i < 768; ++i) {
        const uint8_t byte = picture.palette[i];
        // The limit is asked last, so it counts only components that break the rule: 30 of them
        // give 8 messages and a closing count of 22.
        if (pc::expand_6_to_8(pc::narrow_8_to_6(byte)) == byte || !limit.take()) continue;
        r.error(entry_place(file, i / 3),
                std::string("its ") + (i % 3 == 0 ? "red" : i % 3 == 1 ? "green" : "blue") + " " +
                    std::to_string(byte) +
                    " is not one of the VGA's 64 levels widened to 8 bits (level * 4 + level / 16): make it " +
                    std::to_string(pc::expand_6_to_8(pc::narrow_8_to_6(byte))));
    }
    if (limit.left_out())
        r.error(file, std::to_string(limit.left_out()) + " more palette components like these");
}

// Tests only the upper ends of the ranges, so it holds just for entries that fixed_colour accepts;
// entry 20 would be called a small eye's.
std::string role(int index) {
    if (index < 16) return "text colour " + std::to_string(index) + ", which the closing notice fades in towards";
    if (index <= small_eyes_last) return "in the small eyes' group 48-51, which must start with 48 dark and 49-51 light";
    return "in the big eyes' group 52-57, which must start with 52 dark and 53-57 light";
}

// Compares in levels, as the DAC holds them, and names the wanted colour both ways: an eye white
// of 54, 54, 54 is 219, 219, 219 in the PNG (54 * 4 + 3).
void check_fixed_entries(const png_file::indexed_image& picture, const std::string& file, report& r) {
    for (int i = 0; i < 256; ++i) {
        level_colour want;
        if (!fixed_colour(i, want)) continue;
        const level_colour have = palette_colour(picture, i);
        if (have.red == want.red && have.green == want.green && have.blue == want.blue) continue;
        r.error(entry_place(file, i), "is " + levels(have) + " but it is " + role(i) + ": make it " + levels(want) +
                                          " (levels 0-63; in the PNG, " + std::to_string(pc::expand_6_to_8(want.red)) +
                                          ", " + std::to_string(pc::expand_6_to_8(want.green)) + ", " +
                                          std::to_string(pc::expand_6_to_8(want.blue)) + ")");
    }
}

// The least contrast the banner can have over a pixel of `index`; the
// eye entries hold both eye colours in turn.
double contrast_under_banner(const png_file::indexed_image& picture, int index) {
    // The picture's own colour for such an entry is only the one it starts with, so the worse of
    // the two it takes decides.
    if ((index >= small_eyes_first && index <= small_eyes_last) || (index >= big_eyes_first && index <= big_eyes_last))
        return std::min(banner_contrast(picture, eye_dark), banner_contrast(picture, eye_white));
    return banner_contrast(picture, palette_colour(picture, index));
}

// What to change for a band pixel the banner cannot be read on: its
// entry, unless the advert gives that entry its colour.
std::string band_advice(const png_file::indexed_image& picture, int index) {
    level_colour fixed;
    const char* keeps = nullptr;
    if (index < 16) keeps = "a text colour of the closing notice";
    else if (fixed_colour(index, fixed)) keeps = "in an eye group";
    // Runs last, so that being a banner yellow outweighs the reasons above.
    for (int row = 0; row < 8; ++row)
        if (index == banner_colour(row)) keeps = "one of the banner's yellows";
    if (keeps)
        return "give this pixel another, darker entry (entry " + std::to_string(index) + " is " + keeps +
               ", whose colour the advert keeps)";
    return "give this pixel a darker colour, or darken entry " + std::to_string(index) + " " +
           levels(palette_colour(picture, index));
}

// Expects 320 x 200, which check_picture has made sure of. Contrast is worked out once per palette
// entry, since the band's 2560 pixels share at most 256 of them.
void check_band(const png_file::indexed_image& picture, const std::string& file, report& r) {
    double least[256];
    for (int i = 0; i < 256; ++i) least[i] = contrast_under_banner(picture, i);
    message_limit limit(shown_per_rule);
    for (int y = band_first_row; y <= band_last_row; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int index = picture.pixels[static_cast<size_t>(y) * 320 + x];
            if (least[index] >= least_contrast || !limit.take()) continue;
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.1f", least[index]);
            r.error(file + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + "), colour index " +
                        std::to_string(index),
                    "the banner's colours (entries 160, 170, ... 230) would not be readable on it, a contrast of " +
                        std::string(ratio) + ":1 where rows 19-26 need 2.5:1: " + band_advice(picture, index));
        }
    }
    if (limit.left_out())
        r.error(file + ": rows 19-26", std::to_string(limit.left_out()) +
                                           " more pixels of the band like these: darken the band behind the banner "
                                           "(vorlanmere-kit import does)");
}

}  // namespace

namespace {

std::string wrong_size(int width, int height, const std::string& file) {
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; the advert shows 320 x 200: make it that size (vorlanmere-kit import IMAGE " + file +
           " scales an image)";
}

}  // namespace

void check_picture(const png_file::indexed_image& picture, const std::string& file, report& r) {
    // The band check finds its pixels by a row width of 320, so a picture of another size must go
    // no further.
    if (picture.width != 320 || picture.height != 200) {
        r.error(file, wrong_size(picture.width, picture.height, file));
        return;
    }
    check_levels(picture, file, r);
    check_fixed_entries(picture, file, r);
    check_band(picture, file, r);
    note_eyes(picture, file, r);
}

bool read_picture_file(const std::string& file, png_file::indexed_image& picture, report& r) {
    std::string error, size_error;
    // The size is checked from the header, before a byte of the pixels is
    // allocated: a small file may claim any size.
    const auto only_the_advert_size = [&](int width, int height, std::string& why) {
        if (width == 320 && height == 200) return true;
        // Keeps a copy apart from the reader's own error, so that a refused size can be told from
        // the other failures below.
        why = size_error = wrong_size(width, height, file);
        return false;
    };
    if (png_file::read_indexed(file, picture, error, only_the_advert_size)) return true;
    if (!size_error.empty()) {
        r.error(file, size_error);
    } else {
        // The report prints the file's name before the text, so a reason that begins with it loses
        // it here: with a name of 5 characters the text is taken from position 7, past the colon
        // and space.
        const std::string reason = error.rfind(file + ": ", 0) == 0 ? error.substr(file.size() + 2) : error;
        r.error(file, reason + ": the picture must be an 8-bit indexed (palette) PNG; vorlanmere-kit import IMAGE " +
                          file + " makes one from a true-colour PNG or JPEG");
    }
    return false;
}

}  // namespace board
