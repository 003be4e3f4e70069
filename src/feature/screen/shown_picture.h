// The VGA's picture as a host last showed it, brought up to date frame by
// frame from what changed (frame_delta.h): only the changed rows are
// scanned out where the VGA's state tells them, and the whole picture is
// scanned out and compared row by row only where it does not. The rows
// that changed are handed on, so that only those are scaled again and
// given to the display. Shared by every host that shows the picture.
#pragma once

#include <cstdint>
#include <memory>

#include "feature/screen/frame_delta.h"
#include "feature/screen/row_bands.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace screen {

class shown_picture {
public:
    shown_picture();

    int width() const { return image_->width; }
    int height() const { return image_->height; }
    const uint32_t* pixels() const { return image_->pixels.data(); }

    // The machine's events, so that only the rows written are compared.
    void observe(const pc::machine_event& e) { delta_.observe(e); }

    // Takes frame `frame` as the machine shows it now; the rows that
    // differ from the last picture are added to `changed`, every row when
    // the picture's size changed.
    void update(const pc::machine& pc, uint64_t frame, row_bands& changed);

private:
    void compare_whole(const pc::machine& pc, uint64_t frame, row_bands& changed);

    frame_delta delta_;
    row_bands runs_ = row_runs();
    std::unique_ptr<pc::screen_image> image_, scratch_;   // the picture shown; the next whole scan-out
};

}  // namespace screen
