/*
 * Keeps the last picture and finds which rows of the next differ by the route the frame delta
 * allows: nothing to do, the rows it names, or a full scan-out compared with the last.
 */
#include "feature/screen/shown_picture.h"

#include <cstring>
#include <utility>

namespace screen {

shown_picture::shown_picture()
    : image_(std::make_unique<pc::screen_image>()), scratch_(std::make_unique<pc::screen_image>()) {}

void shown_picture::update(const pc::machine& pc, uint64_t frame, row_bands& changed) {
    switch (delta_.look(pc, frame, runs_)) {
    case screen_change::none:
        return;
    case screen_change::rows:
        // Over the last picture, whose other rows are still this frame's.
        for (const row_range& run : runs_.bands()) pc::scan_out_13h_rows(pc, run.first, run.last, image_->pixels);
        // Added rather than assigned, so rows the caller still holds from earlier frames are kept.
        changed.add(runs_.bands());
        return;
    case screen_change::whole:
        compare_whole(pc, frame, changed);
        return;
    }
}

void shown_picture::compare_whole(const pc::machine& pc, uint64_t frame, row_bands& changed) {
    pc::scan_out(pc, frame, *scratch_);
    const pc::screen_image& now = *scratch_;
    // With another width or height the rows no longer line up, so none is compared.
    if (now.width != image_->width || now.height != image_->height) {
        changed.add({0, now.height});
    } else {
        const size_t w = static_cast<size_t>(now.width);
        for (int r = 0; r < now.height; ++r) {
            const size_t at = static_cast<size_t>(r) * w;
            if (std::memcmp(&now.pixels[at], &image_->pixels[at], w * sizeof(uint32_t)) != 0) changed.add({r, r + 1});
        }
    }
    // Swapping pointers makes the new picture the reference without a copy; the old buffer takes
    // the next whole scan-out.
    std::swap(image_, scratch_);
}

}  // namespace screen
