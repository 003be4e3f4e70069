// Frames as indexed PNG files: the frame's own palette in PLTE and one
// colour index per pixel, at the output size.
#pragma once

#include <string>

#include "feature/capture/frame_capture.h"
#include "feature/capture/output_size.h"

namespace recorder {

// Writes the frame as `path`, a place of held_files (held_files.h), which
// makes it whole or not at all with the rest of the run; false, with a
// message in `error`, on failure.
bool write_indexed_png(const std::string& path, const capture::indexed_frame& frame, capture::scaler& scale, std::string& error);

}  // namespace recorder
