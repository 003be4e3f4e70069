// What `vorlanmere-kit import` costs, in peak memory and time, for a
// camera-sized JPEG and for each of the hostile files the kit refuses.
// Baselines in the same run: the decoded image's bytes (the goal is at
// most three times that at the peak), a plain libjpeg decode of the same
// file in this process (time), and the kit's own start-up (`--version`),
// against which a refused file should cost next to nothing. Each is run
// RUNS times (5): the time (this program's clock around the run) as the
// median with its min and max, the peak as the largest. A camera's JPEG
// must be taken and a hostile file refused, or the figures mean nothing:
// the program says which was not and ends with status 1.
//
//   import_cost KIT [WORK_DIR [RUNS]]     (needs /usr/bin/time, Debian's "time")
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <filesystem>
#include <string>
#include <vector>

#include "image_files.h"

namespace fs = std::filesystem;

namespace {

struct cost {
    double seconds;
    long peak_kb;
    int status;
};

// Runs the kit under /usr/bin/time, whose own child the kit is: a child
// of this process would report this process's peak (Linux keeps the
// largest resident size across fork and exec).
cost run(const std::vector<std::string>& args, const fs::path& dir) {
    const std::string measured = (dir / "time.txt").string();
    std::vector<std::string> words = {"/usr/bin/time", "-f", "%e %M", "-o", measured};
    words.insert(words.end(), args.begin(), args.end());
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // time's %e counts hundredths; a refused file takes a few of them.
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost c{took, 0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    if (FILE* f = std::fopen(measured.c_str(), "r")) {
        // A failing command adds a line before the figures.
        char line[256];
        double coarse = 0;
        while (std::fgets(line, sizeof line, f)) std::sscanf(line, "%lf %ld", &coarse, &c.peak_kb);
        std::fclose(f);
    }
    return c;
}

// `runs` runs: the times' min, median and max, the largest peak, the
// statuses if they all agree (else -2).
struct costs {
    double min, median, max;
    long peak_kb;
    int status;
};

costs run_times(const std::vector<std::string>& args, const fs::path& dir, int runs) {
    std::vector<double> t;
    costs c{0, 0, 0, 0, 0};
    for (int i = 0; i < runs; ++i) {
        const cost one = run(args, dir);
        t.push_back(one.seconds);
        c.peak_kb = std::max(c.peak_kb, one.peak_kb);
        c.status = i == 0 || c.status == one.status ? one.status : -2;
    }
    std::sort(t.begin(), t.end());
    c.min = t.front();
    c.max = t.back();
    c.median = t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
    return c;
}

// A photograph's worth of detail: smooth gradients and fine texture.
std::vector<uint8_t> photo_pixels(int w, int h) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* c = &p[(static_cast<size_t>(y) * w + x) * 3];
            c[0] = static_cast<uint8_t>(x * 255 / w + ((x * 7 + y * 13) % 17));
            c[1] = static_cast<uint8_t>(y * 255 / h + ((x * 11 + y * 5) % 19));
            c[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
        }
    return p;
}

double decode_seconds(const std::string& jpeg) {
    const auto start = std::chrono::steady_clock::now();
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    std::vector<uint8_t> image(static_cast<size_t>(info.output_width) * info.output_height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.data() + static_cast<size_t>(info.output_scanline) * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: import_cost KIT [WORK_DIR [RUNS]]\n", stderr);
        return 2;
    }
    const std::string kit = argv[1];
    const fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "vorlanmere-import-cost";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const std::string folder = (dir / "board").string();
    if (const cost made = run({kit, "new", folder}, dir); made.status != 0) {
        std::fprintf(stderr, "import_cost: %s new %s ended with status %d\n", kit.c_str(), folder.c_str(), made.status);
        return 1;
    }
    const std::string picture = folder + "/picture.png";

    const int w = 4000, h = 3000;
    const std::vector<uint8_t> pixels = photo_pixels(w, h);
    kit_test::jpeg_options baseline_options;
    baseline_options.quality = 90;
    kit_test::jpeg_options progressive_options = baseline_options;
    progressive_options.progressive = true;
    const std::string baseline = kit_test::jpeg_bytes(w, h, pixels, baseline_options);
    const std::string progressive = kit_test::jpeg_bytes(w, h, pixels, progressive_options);
    std::vector<uint8_t> small(64 * 64 * 3, 128);
    kit_test::jpeg_options small_progressive;
    small_progressive.progressive = true;
    const std::string tiny = kit_test::jpeg_bytes(64, 64, small, small_progressive);

    struct file {
        const char* name;
        std::string bytes;
        bool bomb;
    };
    const file files[] = {
        {"4000x3000 baseline JPEG", baseline, false},
        {"4000x3000 progressive JPEG", progressive, false},
        {"PNG claiming 100000x100000", kit_test::png_claiming(100000, 100000, 2), true},
        {"PNG claiming 1000000x1000000", kit_test::png_claiming(1000000, 1000000, 2), true},
        {"SOF2 claiming 30000x30000", kit_test::with_size(tiny, 30000, 30000), true},
        {"SOF2 10000x10000, a scan 1000 times",
         kit_test::with_size(kit_test::with_first_scan_repeated(tiny, 1000), 10000, 10000), true},
        {"64x64 progressive, a scan 1000 times", kit_test::with_first_scan_repeated(tiny, 1000), true},
        {"JPEG cut short (first third)", baseline.substr(0, baseline.size() / 3), true},
    };

    const costs startup = run_times({kit, "--version"}, dir, runs);
    if (startup.status != 0) {
        std::fprintf(stderr, "import_cost: %s --version ended with status %d\n", kit.c_str(), startup.status);
        return 1;
    }
    const double decoded_mb = w * h * 3 / 1e6;
    std::printf("baseline: kit start-up %.4f s (min %.4f, max %.4f), %ld KB; decoded 4000x3000 image %.1f MB; "
                "libjpeg decode of the baseline JPEG %.3f s; %d runs each\n\n",
                startup.median, startup.min, startup.max, startup.peak_kb, decoded_mb, decode_seconds(baseline), runs);
    std::printf("%-40s %9s %8s %17s %10s %8s %7s %6s\n", "file", "bytes", "time s", "(min, max)", "peak KB",
                "peak/img", "x start", "status");
    bool as_meant = true;
    for (const file& f : files) {
        const std::string path = (dir / "image.jpg").string();
        kit_test::write_bytes(path, f.bytes);
        const costs c = run_times({kit, "import", path, picture}, dir, runs);
        const bool right = f.bomb ? c.status > 0 : c.status == 0;
        as_meant = as_meant && right;
        std::printf("%-40s %9zu %8.4f (%.4f, %.4f) %10ld %8.2f %7.1f %6d%s\n", f.name, f.bytes.size(), c.median, c.min,
                    c.max, c.peak_kb, c.peak_kb * 1024 / 1e6 / decoded_mb,
                    c.peak_kb / static_cast<double>(startup.peak_kb), c.status,
                    right ? "" : (f.bomb ? "  NOT refused" : "  NOT taken"));
    }
    fs::remove_all(dir);
    return as_meant ? 0 : 1;
}
