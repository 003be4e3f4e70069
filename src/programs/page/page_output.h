// The emulated monitor on a page's canvas: the machine's picture sharply
// scaled (feature/screen/scaling_plan.h) to the page's size in device
// pixels, as the RGBA rows a canvas takes.
//
// The canvas holds the scaler's image and is laid out over the 4:3
// target with pixelated enlargement, which repeats its pixels along an
// axis where the picture is a whole multiple of the source, as the window
// does; the page's black background is the bars. Only the rows that show
// source rows which changed since the last render are remade and need
// putting on the canvas, band by band, so a frame in which the banner
// moves costs the banner's band, and one in which the eye colours step
// too costs the rows of the eyes, not every row from the first eye to
// the last. Rows between the bands stay in the image as they were.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "feature/screen/row_bands.h"
#include "feature/screen/scaled_picture.h"
#include "feature/screen/shown_picture.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace web {

class page_output {
public:
    // The machine's events: its writes to the frame buffer tell which rows
    // can have changed.
    void observe(const pc::machine_event& e) { shown_.observe(e); }
    // Frame `frame` as the machine shows it now is the one to show next;
    // its rows that differ from the last are noted.
    void show(const pc::machine& pc, uint64_t frame);

    // Plans for an output of out_w x out_h device pixels; the image is
    // remade whole at the next render after a change of size or source.
    void fit(int out_w, int out_h);

    // Remakes the image rows the noted changes need; returns them, one
    // range over them all, and bands() the bands they are in.
    screen::row_range render();
    std::span<const screen::row_range> bands() const { return bands_; }

    // The image: width() x height() pixels, RGBA bytes, row-major.
    const uint8_t* rgba() const { return reinterpret_cast<const uint8_t*>(rgba_.data()); }
    int width() const { return scaled_.width(); }
    int height() const { return scaled_.height(); }
    // Where the image goes in the output, in device pixels.
    const screen::rect& target() const { return scaled_.target(); }
    // The picture as the machine showed it, 0x00RRGGBB.
    const uint32_t* source() const { return shown_.pixels(); }
    int source_width() const { return shown_.width(); }
    int source_height() const { return shown_.height(); }

private:
    screen::shown_picture shown_;
    // A canvas takes a band a put at little cost, and the eye colours'
    // step changes up to nine bands of rows (with the banner's): taken
    // band by band, not as one from the first to the last.
    static screen::row_bands page_bands() { return screen::row_bands(4, 16); }
    screen::row_bands changed_ = page_bands();
    screen::scaled_picture scaled_{page_bands()};
    std::vector<screen::row_range> bands_;
    std::vector<uint32_t> rgba_, scratch_;
    int out_w_ = 1, out_h_ = 1;
};

}  // namespace web
