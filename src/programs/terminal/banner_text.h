// The banner as text, for grids too coarse for its glyphs.
//
// The advert's banner scrolls 8 x 8 glyphs of the ROM font through
// picture rows 19 to 26 (the band), each glyph row in its own palette
// entry (160, 170, ... 230), which no pixel of the band's picture may
// use (a board's picture is refused where the banner could not be read
// on it). Reduced to half-block cells, the band is a row or two and its
// letters a smudge. So where the grid gives a glyph fewer cells than its
// pixels, the band's row of cells shows the scroll text as characters,
// in the banner's yellow on the band's colour, and the picture outside
// that row is left as it is.
//
// The letters are read from the frame buffer, as a terminal's caller
// would read them off the screen: the band's pixels in the banner's
// entries are the glyphs' set pixels, and whole glyphs are matched
// against the font at the one of the eight phases the scroll stands at.
// What was read is joined to what was read before where they overlap,
// so the row shows the text as it has come in, the newest letter at the
// right as soon as it has wholly entered the picture: one character a
// step of eight pixels, the banner's own pace.
#pragma once

#include <cstdint>
#include <string>

#include "feature/cells/cells.h"

namespace pc {
class machine;
}

namespace terminal {

constexpr int band_first_row = 19, band_rows = 8;
constexpr int banner_entry(int glyph_row) { return 160 + 10 * glyph_row; }

// The band is too small for its glyphs in a picture of `place`'s size.
bool band_too_small(const cells::picture_place& place);
// The row of cells the band's text goes into.
int band_row(const cells::picture_place& place);

class banner_reader {
public:
    // Reads the letters of the frame the machine shows now (mode 13h).
    void read(const pc::machine& pc);
    // The text come in so far, oldest first (at most the last 512).
    const std::string& text() const { return text_; }
    // Forgets the text (a new run of the banner, a new picture).
    void reset() { text_.clear(); }

private:
    std::string text_;
};

// Puts the text of `reader` into the band's row of `out`, over the
// picture's width, the newest letter at the right; nothing while no
// letter has been read.
void banner_cells(const pc::machine& pc, const banner_reader& reader, const cells::picture_place& place,
                  cells::colour_depth depth, cells::grid& out);

}  // namespace terminal
