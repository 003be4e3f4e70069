#include "feature/recording/indexed_png.h"

#include <span>

#include "base/output_file.h"
#include "base/png_file.h"

namespace recorder {

bool write_indexed_png(const std::string& path, const capture::indexed_frame& frame, capture::scaler& scale, std::string& error) {
    const capture::pixel_map& map = scale.map_for(frame.width, frame.height);
    const int width = scale.size().width();
    const png_file::layout shape{width, scale.size().height(),
                                 std::span(frame.palette.data(), static_cast<size_t>(frame.colours))};
    const auto rows = [&](int y, uint8_t* row) {
        const uint8_t* source = frame.pixels.data() + static_cast<size_t>(map.row[static_cast<size_t>(y)]) * frame.width;
        for (int x = 0; x < width; ++x) row[x] = source[map.column[static_cast<size_t>(x)]];
    };
    // A held file (held_files.h): written under its name, whole or not
    // at all with the rest of the run.
    hosts::output_file file;
    if (!file.open_held(path, error)) return false;
    std::string reason;
    if (!png_file::write(file.stream(), shape, rows, reason)) {
        error = path + ": " + reason;
        return false;
    }
    return file.commit(error);
}

}  // namespace recorder
