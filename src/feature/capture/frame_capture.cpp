/*
 * Turns the emulated PC's screen into a frame of palette indices. Mode 13h gives its indices
 * directly; any other mode is scanned out to RGB and numbered back into a palette, and that frame
 * is kept to be copied while the screen stays unchanged.
 */
#include "feature/capture/frame_capture.h"

#include <cstring>

namespace capture {

// Compares the colours seen, not the indices: a pixel 1 and a pixel 2 match if both palette
// entries hold the same colour.
bool same_picture(const indexed_frame& a, const indexed_frame& b) {
    if (a.width != b.width || a.height != b.height) return false;
    const size_t n = static_cast<size_t>(a.size());
    // Differing indices under equal palettes prove nothing, since two entries may share a colour,
    // so the loop below decides.
    if (a.palette == b.palette && std::memcmp(a.pixels.data(), b.pixels.data(), n) == 0) return true;
    for (size_t i = 0; i < n; ++i)
        if (a.palette[a.pixels[i]] != b.palette[b.pixels[i]]) return false;
    return true;
}

void copy_frame(const indexed_frame& from, indexed_frame& to) {
    to.width = from.width;
    to.height = from.height;
    to.colours = from.colours;
    to.palette = from.palette;
    std::memcpy(to.pixels.data(), from.pixels.data(), static_cast<size_t>(from.size()));
}

frame_capture::frame_capture()
    : scratch_(std::make_unique<pc::screen_image>()),
      text_changes_(std::make_unique<screen::frame_delta>()),
      last_text_frame_(std::make_unique<indexed_frame>()) {}

void frame_capture::capture(const pc::machine& pc, uint64_t frame, indexed_frame& out) {
    if (pc.mode() == 0x13) {
        out.width = pc::graphics_width;
        out.height = pc::graphics_height;
        out.colours = 256;
        const auto dac = pc::dac_to_rgb(pc);
        const uint8_t mask = pc.dac().pel_mask();
        // Folding the mask into the palette lets the pixels be copied as they are: with mask 0Fh,
        // pixel 12h shows DAC entry 2.
        for (int i = 0; i < 256; ++i) out.palette[static_cast<size_t>(i)] = dac[static_cast<size_t>(i & mask)];
        std::memcpy(out.pixels.data(), pc.graphics_memory().data(), static_cast<size_t>(out.size()));
        return;
    }
    if (reuse_ && text_changes_->look(pc, frame, unused_rows_) == screen::screen_change::none) {
        copy_frame(*last_text_frame_, out);
        return;
    }
    pc::scan_out(pc, frame, *scratch_);
    out.width = scratch_->width;
    out.height = scratch_->height;
    number_colours(out);
    copy_frame(out, *last_text_frame_);
}

// Runs of one colour are long on a text screen, so the last colour found
// answers most pixels before the short table is searched.
void frame_capture::number_colours(indexed_frame& out) const {
    // Indices follow first appearance: colours A A B A become 0 0 1 0, with two colours counted.
    out.colours = 0;
    pc::rgb32 last = 0;
    uint8_t last_index = 0;
    bool have_last = false;
    const int n = out.size();
    for (int i = 0; i < n; ++i) {
        const pc::rgb32 c = scratch_->pixels[static_cast<size_t>(i)];
        // Without have_last, a black first pixel would match the initial 0 and get no palette
        // entry.
        if (!have_last || c != last) {
            int k = 0;
            while (k < out.colours && out.palette[static_cast<size_t>(k)] != c) ++k;
            if (k == out.colours) {
                // Scan-out draws only DAC colours, so there are never more
                // than 256; the last entry would take any beyond.
                if (out.colours < 256) out.palette[static_cast<size_t>(out.colours++)] = c;
                else k = 255;
            }
            last = c;
            last_index = static_cast<uint8_t>(k);
            have_last = true;
        }
        out.pixels[static_cast<size_t>(i)] = last_index;
    }
    // Clearing the unused entries keeps an earlier frame's colours from making equal palettes
    // differ in same_picture.
    for (int k = out.colours; k < 256; ++k) out.palette[static_cast<size_t>(k)] = 0;
}

}  // namespace capture
