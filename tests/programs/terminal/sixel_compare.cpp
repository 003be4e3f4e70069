// Compares a screenshot of the sixel picture with the advert's frames.
//
//   sixel_compare SHOT.ppm FROM TO
//
// SHOT.ppm is the picture alone (binary PPM, the terminal around it
// trimmed). Each mode 13h frame of the advert on the headless host from
// FROM to TO seconds (no key) is scaled to the shot's size by nearest
// neighbour, and the mean absolute difference per colour component taken;
// the least of them must be within the tolerance, 8 of 255: what a
// rounding of the nearest neighbour other than the program's and a shot
// that catches the strips of two frames cost (about 2 measured). The
// tolerance is checked against a planted fault: the best frame shifted by
// 4 of its pixels to the right (about 50 measured) must differ by more
// than twice it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "pc/scan_out.h"

namespace {

constexpr double tolerance = 8.0;

struct picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

bool read_ppm(const std::string& path, picture& p) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> p.width >> p.height >> max;
    in.get();
    if (magic != "P6" || max != 255 || p.width <= 0 || p.height <= 0) return false;
    p.rgb.resize(static_cast<size_t>(p.width * p.height * 3));
    in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    return static_cast<bool>(in);
}

double difference(const picture& shot, const pc::screen_image& frame, int shift) {
    uint64_t sum = 0;
    for (int y = 0; y < shot.height; ++y) {
        const int sy = y * frame.height / shot.height;
        for (int x = 0; x < shot.width; ++x) {
            const int sx = std::min(frame.width - 1, std::max(0, x * frame.width / shot.width - shift));
            const pc::rgb32 c = frame.pixels[static_cast<size_t>(sy * frame.width + sx)];
            const uint8_t* s = &shot.rgb[static_cast<size_t>(3 * (y * shot.width + x))];
            sum += static_cast<uint64_t>(std::abs(static_cast<int>(c >> 16 & 0xFF) - s[0]) +
                                         std::abs(static_cast<int>(c >> 8 & 0xFF) - s[1]) +
                                         std::abs(static_cast<int>(c & 0xFF) - s[2]));
        }
    }
    return static_cast<double>(sum) / (3.0 * shot.width * shot.height);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return std::fprintf(stderr, "usage: sixel_compare SHOT.ppm FROM TO\n"), 2;
    picture shot;
    if (!read_ppm(argv[1], shot)) return std::fprintf(stderr, "sixel_compare: cannot read %s\n", argv[1]), 2;
    const double from = std::atof(argv[2]), to = std::atof(argv[3]);
    pc::machine pc{dos_program_name};
    headless::headless_host host;
    auto frame = std::make_unique<pc::screen_image>();
    auto best_frame = std::make_unique<pc::screen_image>();
    double best = std::numeric_limits<double>::max();
    uint64_t best_number = 0;
    host.on_frame = [&](const pc::machine& m, uint64_t number) {
        if (m.mode() != 0x13 || static_cast<double>(m.now()) * 1e-12 < from) return;
        pc::scan_out(m, number, *frame);
        const double d = difference(shot, *frame, 0);
        if (d < best) {
            best = d;
            best_number = number;
            *best_frame = *frame;
        }
    };
    host.stop_at(static_cast<pc::picoseconds>(to * 1e12));
    headless::run_program(pc, host, run_advert);
    const double fault = difference(shot, *best_frame, 4);
    std::printf("shot %dx%d: frame %llu differs by %.2f of 255 (tolerance %.0f); shifted 4 pixels: %.2f\n", shot.width,
                shot.height, static_cast<unsigned long long>(best_number), best, tolerance, fault);
    if (fault <= 2 * tolerance) return std::fprintf(stderr, "the tolerance does not tell a shifted picture\n"), 1;
    return best <= tolerance ? 0 : 1;
}
