// The mode 13h picture as sixel graphics, for terminals that draw them
// (the device attributes name 4), through Debian's libsixel.
//
// The picture goes at 4:3 into the terminal's text area, where the
// scaling plan (feature/screen) puts it, its top left on a cell's corner:
// a sixel image is drawn at the cursor, and the cursor stands on cells.
// The area left for it is one row short of the screen, since the cursor
// steps below an image and an image on the last row would scroll the
// screen. The picture is cut into strips as high as a whole number of
// cell rows and of sixel bands (6 pixels), so that a strip drawn alone
// neither starts inside a cell nor paints into the strip below; only the
// strips whose pixels changed since they were last sent are sent again.
//
// Each pixel is the colour index of the source pixel under it (nearest
// neighbour), and a strip's colour registers are the DAC colours its
// indices use: the terminal gets the picture's own colours, and no
// colour is quantized. (The sharp scaler's blended edges made colours the
// DAC does not have, and fitting each strip's to 256 registers in
// libsixel cost four fifths of a core.)
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
    // Every strip is sent at the next update.
    void forget() { shown_.assign(shown_.size(), 0xFF000000u); }
    // Appends the strips of the machine's picture that changed.
    void update(const pc::machine& pc, std::string& out);

    int left() const { return left_; }   // the picture's place, in cells
    int top() const { return top_; }

private:
    void send_strip(int first, int height, std::string& out);

    std::vector<int> columns_, rows_;  // the source column and row of each pixel
    std::vector<uint8_t> indices_;    // the picture at its size on the screen
    std::vector<uint32_t> picture_;   // the same in colours
    std::vector<uint32_t> shown_;     // as last sent
    std::array<pc::rgb32, 256> dac_{};
    std::vector<uint8_t> strip_;      // one strip's pixels, registers numbered from 0
    int width_ = 0, height_ = 0;      // pixels
    int left_ = 0, top_ = 0;          // cells
    int cell_height_ = 0, strip_height_ = 0;
};

}  // namespace terminal
