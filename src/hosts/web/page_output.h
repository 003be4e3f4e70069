// The emulated monitor on a page's canvas: the machine's picture sharply
// scaled (hosts/screen/scaling_plan.h) to the page's size in device
// pixels, as the RGBA rows a canvas takes.
//
// The canvas holds the scaler's image and is laid out over the 4:3
// target with pixelated enlargement, which repeats its pixels along an
// axis where the picture is a whole multiple of the source, as the window
// does; the page's black background is the bars. Only the rows that show
// source rows which changed since the last render are remade and need
// putting on the canvas, so a frame in which the banner moves costs the
// banner's band.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/screen/sharp_scaler.h"
#include "hosts/screen/shown_picture.h"
#include "pc/scan_out.h"

namespace web {

class page_output {
public:
    // The frame to show next; its rows that differ from the last are noted.
    void show(const pc::screen_image& image);

    // Plans for an output of out_w x out_h device pixels; the image is
    // remade whole at the next render after a change of size or source.
    void fit(int out_w, int out_h);

    // Remakes the image rows the noted changes need; returns them.
    screen::row_range render();

    // The image: width() x height() pixels, RGBA bytes, row-major.
    const uint8_t* rgba() const { return reinterpret_cast<const uint8_t*>(rgba_.data()); }
    int width() const { return scaler_.width(); }
    int height() const { return scaler_.height(); }
    // Where the image goes in the output, in device pixels.
    const screen::rect& target() const { return plan_.target; }
    // The picture as the machine showed it, 0x00RRGGBB.
    const uint32_t* source() const { return shown_.pixels(); }
    int source_width() const { return shown_.width(); }
    int source_height() const { return shown_.height(); }

private:
    screen::shown_picture shown_;
    std::vector<uint32_t> scaled_, rgba_;
    int out_w_ = 0, out_h_ = 0;
    bool fitted_ = false;
    screen::row_range changed_;
    screen::scaling_plan plan_;
    screen::sharp_scaler scaler_;
};

}  // namespace web
