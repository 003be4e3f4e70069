// Build tool, run on the host: writes the emulated PC's ROM font as a C++
// source for the DOS test build (see emulated_font.cpp).
#include <cstdio>

#include "pc/rom_font.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.cpp\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Generated from the emulated PC's ROM font.\n#include <cstdint>\n\n"
                      "extern const uint8_t emulated_rom_font[1024] = {");
    const auto& font = pc::rom_font_8x8_table();
    for (size_t i = 0; i < font.size(); ++i) std::fprintf(out, "%s%u,", i % 16 ? "" : "\n   ", font[i]);
    std::fprintf(out, "\n};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
