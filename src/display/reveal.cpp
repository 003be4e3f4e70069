// The curtain: the picture rises from its bottom row, each newly reached
// row smeared over every frame row above it, one row per 10 ms.
#include "display/display.h"
#include "display/platform.h"

void reveal_picture() {
    for (int n = 199; n >= 0; --n) {
        wait_milliseconds(10);
        for (int m = n; m >= 0; --m)
            copy_to_frame_buffer(static_cast<uint16_t>(320 * m), picture + 320 * n, 320);
    }
}
