// The mode 13h picture as sixel graphics, for terminals that draw them
// (the device attributes name 4).
//
// The picture goes at 4:3 into the terminal's text area, where the
// scaling plan (feature/screen) puts it, its top left on a cell's corner:
// a sixel image is drawn at the cursor, and the cursor stands on cells.
// The area left for it is one row short of the screen, since the cursor
// steps below an image and an image on the last row would scroll the
// screen.
//
// Each pixel is the colour index of the source pixel under it (nearest
// neighbour), and the colour registers are the DAC's own entries, as
// many as the bands sent use: the terminal gets the picture's own
// colours, and nothing is quantized or dithered. An update is one image
// from the picture's top, with a transparent background (pixels it does
// not draw keep what they showed), in which the bands of six pixel rows
// that differ from what the terminal shows are drawn and the others
// skipped with a band's newline. Given a budget of bytes, an update
// draws the differing bands from where the last one stopped, going round,
// as many as fit (at least one); the rest wait for the next update, which
// again compares with what the terminal shows.
//
// The encoding: per band, per colour used, "#n" and the band's columns
// as sixel characters (run-length coded "!count" from four alike), the
// colour's row ending at its last set column, "$" between colours and
// "-" between bands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "pc/scan_out.h"

namespace pc {
class machine;
}

namespace terminal {

class sixel_picture {
public:
    // The text area: `columns` x `rows` cells of `cell_width` x
    // `cell_height` pixels. False when that is too small for a picture.
    bool fit(int columns, int rows, int cell_width, int cell_height);
    // Every band is sent at the next update.
    void forget() { shown_.assign(shown_.size(), 0xFF000000u); }
    // Appends an image of the bands of the machine's picture that differ
    // from what the terminal shows, in about `budget` bytes.
    void update(const pc::machine& pc, std::string& out, size_t budget = std::numeric_limits<size_t>::max());
    // The last update left the terminal showing the picture whole.
    bool whole() const { return whole_; }

    int left() const { return left_; }   // the picture's place, in cells
    int top() const { return top_; }
    int width() const { return width_; }   // pixels
    int height() const { return height_; }

private:
    void encode_band(int band, std::string& out);

    std::vector<int> columns_, rows_;  // the source column and row of each pixel
    std::vector<uint8_t> indices_;    // the picture at its size on the screen
    std::vector<uint32_t> picture_;   // the same in colours
    std::vector<uint32_t> shown_;     // as the terminal shows it
    std::array<pc::rgb32, 256> dac_{};
    std::array<std::vector<uint8_t>, 256> sixels_;   // a band's sixels, by colour
    std::vector<bool> send_;          // the bands of an update
    std::array<bool, 256> used_{};
    int width_ = 0, height_ = 0;      // pixels
    int left_ = 0, top_ = 0;          // cells
    int resume_ = 0;                  // the band the next update starts from
    bool whole_ = true;
};

}  // namespace terminal
