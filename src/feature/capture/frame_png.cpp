/*
 * Feeds the PNG writer row by row through a callback that looks each colour index up in the
 * scaler's map, so no scaled copy is built here.
 */
#include "feature/capture/frame_png.h"

#include <span>

#include "base/png_file.h"

namespace capture {

bool write_frame_png(FILE* stream, const indexed_frame& frame, scaler& scale, std::string& error) {
    const pixel_map& map = scale.map_for(frame.width, frame.height);
    const int width = scale.size().width();
    const png_file::layout shape{width, scale.size().height(),
                                 std::span(frame.palette.data(), static_cast<size_t>(frame.colours))};
    const auto rows = [&](int y, uint8_t* row) {
        // Rows lie packed at the frame's own width, not at the pixel array's full text width.
        const uint8_t* source = frame.pixels.data() + static_cast<size_t>(map.row[static_cast<size_t>(y)]) * frame.width;
        for (int x = 0; x < width; ++x) row[x] = source[map.column[static_cast<size_t>(x)]];
    };
    return png_file::write(stream, shape, rows, error);
}

}  // namespace capture
