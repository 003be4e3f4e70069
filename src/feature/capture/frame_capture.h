// A display frame as the recorder and the kit page's GIF keep it: colour
// indices at the mode's own resolution and the 256-entry palette they
// select, so every output can be palette-exact (an indexed GIF frame or
// PNG) and scaling happens once, per output, on indices.
//
// Mode 13h gives the frame buffer as it is, the PEL mask folded into the
// palette. The text mode has no index per dot, so its RGB scan-out is
// numbered back by colour: a text screen holds at most 16 colours. A text
// screen that did not change since the frame captured before it (as
// feature/screen/frame_delta.h tells it: memory, cursor, colours and blink
// phase) is that frame again, so a still text screen is scanned out only
// every eighth frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "feature/screen/frame_delta.h"
#include "feature/screen/row_bands.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace capture {

struct indexed_frame {
    int width = 0;
    int height = 0;
    int colours = 0;   // palette entries in use, 1 to 256
    std::array<pc::rgb32, 256> palette{};
    std::array<uint8_t, pc::text_width * pc::text_height> pixels{};

    pc::rgb32 colour_at(int i) const { return palette[pixels[static_cast<size_t>(i)]]; }
    int size() const { return width * height; }
};

// True when both frames show the same colours at every pixel, whatever
// indices and palettes they use to do it.
bool same_picture(const indexed_frame& a, const indexed_frame& b);

void copy_frame(const indexed_frame& from, indexed_frame& to);

class frame_capture {
public:
    frame_capture();
    // The frame numbered `frame` as the machine shows it now.
    void capture(const pc::machine& pc, uint64_t frame, indexed_frame& out);

    // Scans out every text frame afresh (to check the reuse against).
    void always_scan() { reuse_ = false; }

private:
    void number_colours(indexed_frame& out) const;

    std::unique_ptr<pc::screen_image> scratch_;
    std::unique_ptr<screen::frame_delta> text_changes_;   // looked at on text screens only
    screen::row_bands unused_rows_;
    std::unique_ptr<indexed_frame> last_text_frame_;
    bool reuse_ = true;
};

}  // namespace capture
