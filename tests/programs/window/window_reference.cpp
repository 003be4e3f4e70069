// Checks a screenshot of the window against the headless host's picture.
//
//   window_reference SCREENSHOT.ppm
//
// Runs the advert headlessly, takes its screen during the banner, scales
// it to the screenshot's size with the window's own scaler (sharp_scaler.h:
// whole factors by nearest neighbour, then bilinear to 4:3, black bars),
// and compares. Pixels that move during the banner (the band, the turning
// eyes) and their neighbours are left out. Exit 0 when the screenshot matches.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "feature/screen/scaling_plan.h"
#include "feature/screen/sharp_scaler.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace {

struct rgb_image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
};

bool read_ppm(const char* path, rgb_image& image) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    int max = 0;
    const bool ok = std::fscanf(f, "P6 %d %d %d", &image.w, &image.h, &max) == 3 && max == 255 &&
                    std::fgetc(f) != EOF;
    if (ok) {
        image.rgb.resize(static_cast<size_t>(image.w) * image.h * 3);
        const bool read = std::fread(image.rgb.data(), 1, image.rgb.size(), f) == image.rgb.size();
        std::fclose(f);
        return read;
    }
    std::fclose(f);
    return false;
}

// The screen during the banner, and which of its pixels change there.
struct banner_screen {
    std::unique_ptr<pc::screen_image> image = std::make_unique<pc::screen_image>();
    std::vector<bool> moving;
};

banner_screen headless_banner() {
    banner_screen s;
    pc::machine pc{dos_program_name};
    headless::headless_host host;
    const pc::picoseconds from = 4 * pc::ps_per_s, until = 7 * pc::ps_per_s;
    auto frame = std::make_unique<pc::screen_image>();
    bool have = false;
    host.on_frame = [&](const pc::machine& m, uint64_t n) {
        if (m.now() < from) return;
        pc::scan_out(m, n, *frame);
        if (!have) {
            *s.image = *frame;
            s.moving.assign(static_cast<size_t>(frame->width) * frame->height, false);
            have = true;
        }
        for (size_t i = 0; i < s.moving.size(); ++i)
            if (frame->pixels[i] != s.image->pixels[i]) s.moving[i] = true;
    };
    host.stop_at(until);
    headless::run_program(pc, host, run_advert);
    return s;
}

uint8_t channel(pc::rgb32 c, int shift) { return static_cast<uint8_t>(c >> shift); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_reference SCREENSHOT.ppm\n");
        return 2;
    }
    rgb_image shot;
    if (!read_ppm(argv[1], shot)) {
        std::fprintf(stderr, "window_reference: cannot read %s\n", argv[1]);
        return 2;
    }
    const banner_screen banner = headless_banner();
    const pc::screen_image& src = *banner.image;
    const auto plan = screen::plan_scaling(src.width, src.height, shot.w, shot.h);
    const auto& t = plan.target;
    screen::sharp_scaler scaler;
    scaler.prepare(src.width, src.height, plan);
    std::vector<uint32_t> scaled(static_cast<size_t>(scaler.width()) * scaler.height());
    scaler.scale(src.pixels.data(), {0, src.height}, scaled.data());

    long compared = 0, off = 0;
    double total = 0;
    for (int y = 0; y < shot.h; ++y) {
        for (int x = 0; x < shot.w; ++x) {
            const bool inside = x >= t.x && x < t.x + t.w && y >= t.y && y < t.y + t.h;
            pc::rgb32 want = 0;
            if (inside) {
                // The display repeats the scaled image's pixels by whole factors.
                const int ix = (x - t.x) / scaler.repeat_x(), iy = (y - t.y) / scaler.repeat_y();
                want = scaled[static_cast<size_t>(iy) * scaler.width() + ix];
                // Leave out pixels near anything that moves in the banner.
                const int px = scaler.taps_x()[static_cast<size_t>(ix)].first;
                const int py = scaler.taps_y()[static_cast<size_t>(iy)].first;
                bool moving = false;
                for (int dy = -1; dy <= 1 && !moving; ++dy)
                    for (int dx = -1; dx <= 1 && !moving; ++dx) {
                        const int qx = px + dx, qy = py + dy;
                        if (qx >= 0 && qy >= 0 && qx < src.width && qy < src.height)
                            moving = banner.moving[static_cast<size_t>(qy) * src.width + qx];
                    }
                if (moving) continue;
            }
            const uint8_t* got = &shot.rgb[(static_cast<size_t>(y) * shot.w + x) * 3];
            double worst = 0;
            for (int c = 0; c < 3; ++c) {
                const double d = std::fabs(got[c] - channel(want, 16 - 8 * c));
                total += d;
                worst = std::fmax(worst, d);
            }
            ++compared;
            if (worst > 24) ++off;
        }
    }
    const double mean = total / (3.0 * static_cast<double>(compared ? compared : 1));
    std::printf("window_reference: %dx%d, picture %dx%d at (%d,%d), factors %dx%d; %ld pixels compared, "
                "mean difference %.2f, %ld off by more than 24\n",
                shot.w, shot.h, t.w, t.h, t.x, t.y, plan.factor_x, plan.factor_y, compared, mean, off);
    const bool match = compared > shot.w * shot.h / 2 && mean < 1.0 && off * 200 < compared;
    return match ? 0 : 1;
}
