// Draws the program's icon from the built-in picture: the big face, cut
// out at the picture's 4:3 shape and sampled down to a square.
//
//   make_icon SIZE OUTPUT.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "display/display.h"
#include "feature/headless/screen_png.h"
#include "pc/scan_out.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon SIZE OUTPUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 400) return 2;
    // The big face: 144 columns by 120 rows around its centre, square on a
    // 4:3 monitor.
    constexpr int left = 88, top = 48, columns = 144, rows = 120;
    auto icon = std::make_unique<pc::screen_image>();
    icon->width = icon->height = size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Average the picture's pixels that fall into this icon pixel
            // (at least the one under it, when enlarging).
            const int x0 = left + x * columns / size, y0 = top + y * rows / size;
            const int x1 = std::max(x0 + 1, left + (x + 1) * columns / size);
            const int y1 = std::max(y0 + 1, top + (y + 1) * rows / size);
            int r = 0, g = 0, b = 0, n = 0;
            for (int py = y0; py < y1; ++py)
                for (int px = x0; px < x1; ++px, ++n) {
                    const uint8_t* c = &picture_palette[3 * picture[py * 320 + px]];
                    r += pc::expand_6_to_8(c[0]), g += pc::expand_6_to_8(c[1]), b += pc::expand_6_to_8(c[2]);
                }
            icon->pixels[static_cast<size_t>(y) * size + x] =
                static_cast<pc::rgb32>((r / n) << 16 | (g / n) << 8 | (b / n));
        }
    }
    return headless::write_png(argv[2], *icon) ? 0 : 1;
}
