// vorlanmere_painter PICTURE.png [VIEW.png]
//
// Paints the advert's picture and writes it as an 8-bit palette PNG; with a
// second name, also the enlarged view of it.
#include <cstdio>

#include "painting.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: vorlanmere_painter PICTURE.png [VIEW.png]\n");
        return 2;
    }
    static painter::painting art;
    painter::paint(art);
    if (!indexed_png::write(argv[1], painter::as_png_image(art))) {
        std::fprintf(stderr, "vorlanmere_painter: cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc == 3 && !indexed_png::write(argv[2], painter::enlarged_view(art))) {
        std::fprintf(stderr, "vorlanmere_painter: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
