#include "painting.h"

namespace painter {

// Nearest-pixel enlargement: each column four times, each row four or five
// times (960 / 200 = 4.8), as the monitor stretches the 200 lines.
png_file::indexed_image enlarged_view(const painting& art) {
    png_file::indexed_image view = as_png_image(art);
    view.width = 1280;
    view.height = 960;
    view.pixels.assign(1280 * 960, 0);
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) view.pixels[y * 1280 + x] = art.pixels[(y * 5 / 24) * 320 + x / 4];
    }
    return view;
}

}  // namespace painter
