// The mode 13h picture as sixel graphics, for terminals that draw them
// (the device attributes name 4), through Debian's libsixel.
//
// The picture goes at 4:3 into the terminal's text area, as large as the
// sharp scaling (hosts/screen) makes it, its top left on a cell's corner:
// a sixel image is drawn at the cursor, and the cursor stands on cells.
// The area left for it is one row short of the screen, since the cursor
// steps below an image and an image on the last row would scroll the
// screen. The picture is cut into strips as high as a whole number of
// cell rows and of sixel bands (6 pixels), so that a strip drawn alone
// neither starts inside a cell nor paints into the strip below; only the
// strips whose pixels changed since they were last sent are sent again,
// each with its own palette of at most 256 colours, chosen by libsixel
// from its pixels without dithering (dither would change strips whose
// picture did not).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/screen/sharp_scaler.h"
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

    screen::sharp_scaler scaler_;
    std::unique_ptr<pc::screen_image> source_ = std::make_unique<pc::screen_image>();
    std::vector<uint32_t> image_;     // the scaler's image
    std::vector<uint32_t> picture_;   // the picture at its size on the screen
    std::vector<uint32_t> shown_;     // as last sent
    std::vector<uint8_t> strip_;      // one strip as RGB bytes, for libsixel
    int width_ = 0, height_ = 0;      // pixels
    int left_ = 0, top_ = 0;          // cells
    int cell_height_ = 0, strip_height_ = 0;
};

}  // namespace terminal
