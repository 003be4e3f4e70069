// vorlanmere-term's sixel encoder against the floor: over the same frames
// of the advert, its CPU (the thread's own, CLOCK_THREAD_CPUTIME_ID, in
// nanoseconds) and bytes beside those of the plainest encoder that sends
// only what changed, the floor:
//
//   each frame one image with all 256 DAC colours as its registers, and
//   in it every 6-row band whose pixels changed since the last frame, in
//   every colour present, each colour's sixels across the whole width
//   (run-length coded, from one pass over the band's pixels); no
//   quantizing, no dithering.
//
//   sixel_floor [RUNS] [KEY_SECONDS]      (5 runs, the key at 8 s)
//
// The picture is the one vorlanmere-term draws in a text area of 80 x 25
// cells of 8 x 16 pixels. Both streams are decoded here (a small decoder
// of the sixels both use) onto a canvas each, and compared with the
// frame's own pixels after every frame: both must show the frame.
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "programs/terminal/sixel_picture.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace {

int64_t thread_ns() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// These overloads must stand before put, since a plain long or char pointer brings no namespace of
// its own through which the template could find them later. The fold over the comma runs left to
// right, so the parts land in argument order.
void add(std::string& out, const char* text) { out.append(text); }
void add(std::string& out, long n) { out.append(std::to_string(n)); }
template <typename... T>
void put(std::string& out, T... parts) {
    (add(out, parts), ...);
}

// Sixel registers are set in percents, so a channel is rounded to 0..100 and loses detail: 85
// gives (8500 + 127) / 255 = 33, and from_percents turns 33 into (8415 + 50) / 100 = 84. A
// comparison with a decoded picture must therefore take the wanted colour through both functions.
unsigned percent(uint32_t c, int shift) { return ((c >> shift & 0xFF) * 100 + 127) / 255; }
uint32_t from_percents(unsigned r, unsigned g, unsigned b) {
    const auto level = [](unsigned p) { return (std::min(p, 100u) * 255 + 50) / 100; };
    return level(r) << 16 | level(g) << 8 | level(b);
}

// The floor encoder.
class floor_encoder {
public:
    floor_encoder(int width, int height, int left, int top) : width_(width), height_(height), left_(left), top_(top) {
        // The fill has its top byte set, so a colour with that byte clear, black included, differs
        // from it and the first frame sends every band.
        previous_.assign(static_cast<size_t>(width * height), 0xFF000000u);
        // The source column of each output column, worked out once: at a width of 640, columns 0
        // and 1 both read column 0, and 639 reads 319.
        for (int x = 0; x < width; ++x) source_x_.push_back(x * 320 / width);
    }
    // Appends one image to out, or nothing when no band changed. Bands are compared by colour and
    // not by index, so a palette fade over still pixels counts as a change.
    void frame(const pc::machine& pc, std::string& out) {
        const auto dac = pc::dac_to_rgb(pc);
        const uint8_t mask = pc.dac().pel_mask();
        index_.resize(static_cast<size_t>(width_ * height_));
        colour_.resize(index_.size());
        std::vector<uint8_t>& index = index_;
        std::vector<uint32_t>& colour = colour_;
        for (int y = 0; y < height_; ++y) {
            const uint8_t* row = pc.graphics_memory().data() + (y * 200 / height_) * 320;
            for (int x = 0; x < width_; ++x) {
                const size_t at = static_cast<size_t>(y * width_ + x);
                index[at] = row[source_x_[static_cast<size_t>(x)]] & mask;
                colour[at] = dac[index[at]];
            }
        }
        // Rounded up, so a short last band counts too: 400 rows make 405 / 6 = 67 bands, the last
        // with 4 rows.
        const int bands = (height_ + 5) / 6;
        std::vector<bool> changed(static_cast<size_t>(bands));
        int last = -1;
        for (int b = 0; b < bands; ++b) {
            const size_t from = static_cast<size_t>(b * 6 * width_), to = static_cast<size_t>(std::min(height_, b * 6 + 6) * width_);
            changed[static_cast<size_t>(b)] = !std::equal(colour.begin() + static_cast<std::ptrdiff_t>(from),
                                                          colour.begin() + static_cast<std::ptrdiff_t>(to),
                                                          previous_.begin() + static_cast<std::ptrdiff_t>(from));
            if (changed[static_cast<size_t>(b)]) last = b;
        }
        // Keeps this frame's colours for the next comparison and hands the old buffer back for
        // reuse without a copy. It must follow the comparisons above; from here on only index and
        // dac describe the frame.
        previous_.swap(colour_);
        if (last < 0) return;
        // Cursor positions count from 1, hence the + 1. The second parameter, 1, makes unset sixel
        // bits leave the screen as it is, without which skipped bands and the later colours of a
        // band would wipe what is there. The stated height ends with the last changed band: last =
        // 2 gives 18 rows.
        put(out, "\x1b[", long{top_ + 1}, ";", long{left_ + 1}, "H\x1bP0;1;0q\"1;1;", long{width_}, ";",
            long{std::min(height_, last * 6 + 6)});
        for (int c = 0; c < 256; ++c)
            put(out, "#", long{c}, ";2;", long{percent(dac[static_cast<size_t>(c)], 16)}, ";",
                long{percent(dac[static_cast<size_t>(c)], 8)}, ";", long{percent(dac[static_cast<size_t>(c)], 0)});
        for (int b = 0; b <= last; ++b) {
            if (changed[static_cast<size_t>(b)]) {
                // One pass over the band sets each present colour's sixels.
                std::vector<int> present;
                for (int y = b * 6; y < std::min(height_, b * 6 + 6); ++y)
                    for (int x = 0; x < width_; ++x) {
                        const uint8_t c = index[static_cast<size_t>(y * width_ + x)];
                        // An empty vector means the colour has not been met in this band, so each
                        // colour enters present once.
                        if (sixels_[c].empty()) {
                            sixels_[c].assign(static_cast<size_t>(width_), 0);
                            present.push_back(c);
                        }
                        // Bit 0 is the band's top row and bit 5 its lowest, the order sixel
                        // characters use.
                        sixels_[c][static_cast<size_t>(x)] |= static_cast<uint8_t>(1 << (y - b * 6));
                    }
                std::sort(present.begin(), present.end());
                bool first = true;
                for (const int c : present) {
                    // A dollar sign returns to the left edge of the same band, so the next colour
                    // is laid over the ones before it.
                    if (!first) out += '$';
                    first = false;
                    put(out, "#", long{c});
                    const std::vector<uint8_t>& bits = sixels_[static_cast<size_t>(c)];
                    for (int x = 0; x < width_;) {
                        int run = 1;
                        while (x + run < width_ && bits[static_cast<size_t>(x + run)] == bits[static_cast<size_t>(x)]) ++run;
                        const char s = static_cast<char>(63 + bits[static_cast<size_t>(x)]);
                        // A repeat pays from 4 on: four equal sixels shrink to three characters,
                        // such as !4~, while three would stay at three.
                        if (run >= 4) put(out, "!", long{run});
                        out.append(static_cast<size_t>(run >= 4 ? 1 : run), s);
                        x += run;
                    }
                    // Emptying it restores the not-yet-met state that the test above relies on in
                    // the next band.
                    sixels_[static_cast<size_t>(c)].clear();
                }
            }
            // An unchanged band sends just this step down to the next one.
            if (b < last) out += '-';
        }
        out += "\x1b\\";
    }

private:
    int width_, height_, left_, top_;
    std::vector<uint32_t> previous_;
    // One byte per column for each colour, filled only while its band is being encoded and empty
    // between bands.
    std::array<std::vector<uint8_t>, 256> sixels_;
    std::vector<int> source_x_;
    std::vector<uint8_t> index_;
    std::vector<uint32_t> colour_;
};

// A terminal's sixel canvas: the picture's pixels, cells of 8 x 16.
class sixel_canvas {
public:
    sixel_canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), 0) {}
    // Paints each image in the stream from the canvas's top left corner and passes over other
    // bytes, cursor moves included. Pixels stay from one call to the next, as on a terminal, so
    // bands an encoder leaves out keep their earlier contents.
    void feed(const std::string& s, int left_cells, int top_cells) {
        size_t i = 0;
        while (i < s.size()) {
            if (s.compare(i, 3, "\x1bP0") == 0) {
                i = s.find('q', i) + 1;
                image(s, i, left_cells, top_cells);
            } else {
                ++i;
            }
        }
    }
    uint32_t at(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

private:
    // Leaves i on the first byte that is not a digit, and gives 0 when there are no digits.
    static unsigned number(const std::string& s, size_t& i) {
        unsigned n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + static_cast<unsigned>(s[i++] - '0');
        return n;
    }
    void image(const std::string& s, size_t& i, int, int) {
        int x = 0, band = 0;
        unsigned colour = 0;
        while (i < s.size() && s[i] != '\x1b') {
            const char c = s[i];
            if (c == '"') {
                ++i;
                // The aspect ratio and size are read past, since the canvas has a fixed size.
                for (int k = 0; k < 4; ++k) {
                    number(s, i);
                    if (i < s.size() && s[i] == ';') ++i;
                }
            } else if (c == '#') {
                ++i;
                colour = number(s, i);
                // With a semicolon the register is defined as well as selected; a bare number just
                // selects it. The colour space number is skipped and the three values are taken as
                // RGB percents.
                if (i < s.size() && s[i] == ';') {
                    ++i;
                    number(s, i);
                    ++i;
                    const unsigned r = number(s, i);
                    ++i;
                    const unsigned g = number(s, i);
                    ++i;
                    const unsigned b = number(s, i);
                    registers_[colour & 255] = from_percents(r, g, b);
                }
            } else if (c == '$') {
                x = 0;
                ++i;
            } else if (c == '-') {
                x = 0;
                ++band;
                ++i;
            } else if (c == '!') {
                ++i;
                const unsigned n = number(s, i);
                put(s[i++], static_cast<int>(n), x, band, colour);
            } else if (c >= 63 && c <= 126) {
                put(c, 1, x, band, colour);
                ++i;
            } else {
                ++i;
            }
        }
    }
    // Moves x on by n even for blank sixels. Clear bits leave the pixel alone, and a set bit
    // stores the register's present colour, so redefining a register later does not recolour
    // pixels already drawn.
    void put(char c, int n, int& x, int band, unsigned colour) {
        const int bits = c - 63;
        for (int k = 0; k < n; ++k, ++x)
            for (int r = 0; r < 6; ++r)
                if (bits >> r & 1) {
                    const int y = band * 6 + r;
                    // The last band may reach below the picture: with 400 rows, band 66 covers
                    // rows 396 to 401.
                    if (x < width_ && y < height_) pixels_[static_cast<size_t>(y * width_ + x)] = registers_[colour & 255];
                }
    }
    int width_, height_;
    std::vector<uint32_t> pixels_;
    std::array<uint32_t, 256> registers_{};
};

struct run_result {
    int64_t floor_ns = 0, ours_ns = 0;
    size_t floor_bytes = 0, ours_bytes = 0;
    int frames = 0;
    long floor_wrong = 0, ours_wrong = 0;   // pixels unlike the frame's, summed over the frames
};

// Plays the whole advert on a fresh machine and gives both encoders each mode 13h frame. The
// picture must be fitted before the floor encoder and the canvases are made, as they take their
// size and place from it.
run_result one_run(double key_seconds, bool check) {
    run_result r;
    pc::machine pc{dos_program_name};
    headless::headless_host host;
    host.key_at(static_cast<pc::picoseconds>(key_seconds * 1e12), 0x1E61);
    terminal::sixel_picture ours;
    ours.fit(80, 25, 8, 16);
    const int w = ours.width(), h = ours.height();
    floor_encoder floor(w, h, ours.left(), ours.top());
    sixel_canvas floor_canvas(w, h), ours_canvas(w, h);
    std::string a, b;
    host.on_frame = [&](const pc::machine& m, uint64_t) {
        if (m.mode() != 0x13) return;
        ++r.frames;
        a.clear();
        b.clear();
        // Each pair of clock readings encloses one encoder call and nothing else, so decoding and
        // comparing stay out of both totals.
        int64_t t = thread_ns();
        floor.frame(m, a);
        r.floor_ns += thread_ns() - t;
        t = thread_ns();
        ours.update(m, b);
        r.ours_ns += thread_ns() - t;
        r.floor_bytes += a.size();
        r.ours_bytes += b.size();
        if (!check) return;
        floor_canvas.feed(a, 0, 0);
        ours_canvas.feed(b, 0, 0);
        const auto dac = pc::dac_to_rgb(m);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Scales and masks just as the floor encoder does; the two must be changed
                // together.
                const uint32_t c = dac[m.graphics_memory()[static_cast<size_t>((y * 200 / h) * 320 + x * 320 / w)] & m.dac().pel_mask()];
                const uint32_t want = from_percents(percent(c, 16), percent(c, 8), percent(c, 0));
                // Adds 1 for each differing pixel, so one that stays wrong for ten frames counts
                // ten times.
                r.floor_wrong += floor_canvas.at(x, y) != want;
                r.ours_wrong += ours_canvas.at(x, y) != want;
            }
    };
    headless::run_program(pc, host, run_advert);
    return r;
}

// Takes the vector by value because it sorts it, and needs at least one element. For an even count
// the median is the upper of the middle two: index 2 of 4.
template <typename T>
void spread(const char* what, std::vector<T> v, double scale, const char* unit) {
    std::sort(v.begin(), v.end());
    std::printf("  %-24s %10.3f / %10.3f / %10.3f %s\n", what, static_cast<double>(v.front()) * scale,
                static_cast<double>(v[v.size() / 2]) * scale, static_cast<double>(v.back()) * scale, unit);
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1, so spread gets at least one value.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double key = argc > 2 ? std::atof(argv[2]) : 8.0;
    // The first run also decodes both streams and compares them with the frames.
    const run_result checked = one_run(key, true);
    std::vector<int64_t> floor_ns, ours_ns;
    std::vector<double> ratio;
    for (int i = 0; i < runs; ++i) {
        const run_result r = one_run(key, false);
        floor_ns.push_back(r.floor_ns);
        ours_ns.push_back(r.ours_ns);
        // The ratio is taken within each run, so its median need not equal the ratio of the two
        // median times.
        ratio.push_back(static_cast<double>(r.ours_ns) / static_cast<double>(r.floor_ns));
    }
    // Fitted like the picture in one_run, just to print the size.
    terminal::sixel_picture probe;
    probe.fit(80, 25, 8, 16);
    std::printf("sixels of the advert's %d mode 13h frames (key at %g s), %d x %d pixels; %d runs, min / median / max\n",
                checked.frames, key, probe.width(), probe.height(), runs);
    spread("floor CPU", floor_ns, 1e-6, "ms");
    spread("vorlanmere-term CPU", ours_ns, 1e-6, "ms");
    spread("CPU, ours / floor", ratio, 1, "");
    std::printf("  %-24s %10zu bytes\n", "floor bytes", checked.floor_bytes);
    std::printf("  %-24s %10zu bytes (%.3f x the floor's)\n", "vorlanmere-term bytes", checked.ours_bytes,
                static_cast<double>(checked.ours_bytes) / static_cast<double>(checked.floor_bytes));
    std::printf("  pixels unlike the frame, summed over every frame: floor %ld, vorlanmere-term %ld\n", checked.floor_wrong,
                checked.ours_wrong);
    return checked.floor_wrong == 0 && checked.ours_wrong == 0 ? 0 : 1;
}
