#include "painting.h"

#include <cstring>

#include "art.h"
#include "pc/scan_out.h"

namespace painter {

void paint(painting& out) {
    static canvas c;
    paint_background(c);
    paint_small_faces(c);
    paint_big_face(c);
    paint_wound(c);
    paint_signature(c);
    // The edge column is black so that the picture ends cleanly on the right.
    for (int y = 0; y < 200; ++y) put(c, 319, y, 0);
    std::memcpy(out.pixels, c.at, 64000);
    paint_palette(out.palette);
}

png_file::indexed_image as_png_image(const painting& art) {
    png_file::indexed_image image;
    image.width = 320;
    image.height = 200;
    image.pixels.assign(art.pixels, art.pixels + 64000);
    image.palette.resize(768);
    for (int i = 0; i < 768; ++i) image.palette[i] = pc::expand_6_to_8(art.palette[i]);
    return image;
}

}  // namespace painter
