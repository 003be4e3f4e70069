// The plan of the sharp scaling: where the VGA's picture goes in the
// window and by which whole factors it is enlarged first; the pixels are
// made by sharp_scaler.h. The picture is shown at 4:3 as on the monitor of
// the time, whatever its pixel count (320 x 200 and 720 x 400 alike).
//
// A plain smooth scale blurs every pixel; a plain nearest-neighbour scale
// to a size that is not a whole multiple doubles some rows and not others.
// So the picture is first enlarged by the largest whole factor on each
// axis that still fits (nearest neighbour: crisp, every pixel the same
// size), and only that is scaled smoothly the rest of the way, which
// softens no more than the edge of each pixel. Black bars fill the rest.
#pragma once

namespace screen {

struct rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct scaling_plan {
    int factor_x = 1, factor_y = 1;   // the whole-number stage: source * factor
    rect target;                      // the 4:3 picture in the output, centred
};

// For a source of `source_w` x `source_h` pixels shown in an output of
// `output_w` x `output_h` real pixels.
scaling_plan plan_scaling(int source_w, int source_h, int output_w, int output_h);

}  // namespace screen
