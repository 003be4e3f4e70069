// vorlanmere_painter PICTURE.png [VIEW.png]
//
// Paints the advert's picture and writes it as an 8-bit palette PNG; with a
// second name, also the enlarged view of it.
#include <cstdio>
#include <string>

#include "painting.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: vorlanmere_painter PICTURE.png [VIEW.png]\n");
        return 2;
    }
    static painter::painting art;
    painter::paint(art);
    std::string error;
    if (!png_file::write_indexed(argv[1], painter::as_png_image(art), error) ||
        (argc == 3 && !png_file::write_indexed(argv[2], painter::enlarged_view(art), error))) {
        std::fprintf(stderr, "vorlanmere_painter: cannot write %s\n", error.c_str());
        return 1;
    }
    return 0;
}
