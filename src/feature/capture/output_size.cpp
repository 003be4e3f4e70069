/*
 * Computes nearest-pixel maps by integer division and caches them, rebuilding one only when its
 * source size changes.
 */
#include "feature/capture/output_size.h"

#include <algorithm>

namespace capture {

pixel_map make_pixel_map(const output_size& size, int source_width, int source_height) {
    pixel_map map;
    map.source_width = source_width;
    map.source_height = source_height;
    const int w = size.width();
    const int h = size.height();
    map.column.resize(static_cast<size_t>(w));
    map.row.resize(static_cast<size_t>(h));
    // Rounding down keeps every entry below the source width: from 720 to 640, x = 8 gives 9,
    // skipping dot 8.
    for (int x = 0; x < w; ++x) map.column[static_cast<size_t>(x)] = x * source_width / w;
    for (int y = 0; y < h; ++y) map.row[static_cast<size_t>(y)] = y * source_height / h;
    return map;
}

int first_output_at(const std::vector<int>& map, int source) {
    // A source beyond the last entry gives map.size(), one past the output.
    return static_cast<int>(std::lower_bound(map.begin(), map.end(), source) - map.begin());
}

const pixel_map& scaler::map_for(int source_width, int source_height) {
    // Separate slots let the two modes alternate without rebuilding; a new size in a slot
    // overwrites the map returned earlier.
    pixel_map& slot = source_width <= 320 ? graphics_ : text_;
    if (slot.source_width != source_width || slot.source_height != source_height)
        slot = make_pixel_map(size_, source_width, source_height);
    return slot;
}

}  // namespace capture
