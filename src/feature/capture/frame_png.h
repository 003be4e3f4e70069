// A captured frame as an indexed PNG at an output size: its own palette in
// PLTE and one colour index per pixel, scaled by nearest pixel
// (output_size.h). The recorder's --png-at and --frames and the window's
// screenshots write their pictures through it, so that a screenshot is
// the recorder's picture of the same moment, byte for byte.
#pragma once

#include <cstdio>
#include <string>

#include "feature/capture/frame_capture.h"
#include "feature/capture/output_size.h"

namespace capture {

// Writes the PNG to an open stream; false, with the reason in `error`.
bool write_frame_png(FILE* stream, const indexed_frame& frame, scaler& scale, std::string& error);

}  // namespace capture
