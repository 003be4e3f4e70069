// What `vorlanmere-kit import` costs, in peak memory and time, for a
// camera-sized JPEG and for each of the hostile files the kit refuses.
// Baselines in the same run: the decoded image's bytes (the goal is at
// most three times that at the peak), a plain libjpeg decode of the same
// file in this process (time), and the kit's own start-up (`--version`),
// against which a refused file should cost next to nothing.
//
//   import_cost KIT [WORK_DIR]     (needs /usr/bin/time, Debian's "time")
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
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
    cost c{0, 0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    if (FILE* f = std::fopen(measured.c_str(), "r")) {
        // A failing command adds a line before the figures.
        char line[256];
        while (std::fgets(line, sizeof line, f)) std::sscanf(line, "%lf %ld", &c.seconds, &c.peak_kb);
        std::fclose(f);
    }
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
        std::fputs("usage: import_cost KIT [WORK_DIR]\n", stderr);
        return 2;
    }
    const std::string kit = argv[1];
    const fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "vorlanmere-import-cost";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string folder = (dir / "board").string();
    run({kit, "new", folder}, dir);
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

    const cost startup = run({kit, "--version"}, dir);
    const double decoded_mb = w * h * 3 / 1e6;
    std::printf("baseline: kit start-up %.3f s, %ld KB; decoded 4000x3000 image %.1f MB; libjpeg decode of the "
                "baseline JPEG %.3f s\n\n",
                startup.seconds, startup.peak_kb, decoded_mb, decode_seconds(baseline));
    std::printf("%-40s %9s %8s %10s %8s %7s %6s\n", "file", "bytes", "time s", "peak KB", "peak/img", "x start",
                "status");
    for (const file& f : files) {
        const std::string path = (dir / "image.jpg").string();
        kit_test::write_bytes(path, f.bytes);
        const cost c = run({kit, "import", path, picture}, dir);
        std::printf("%-40s %9zu %8.3f %10ld %8.2f %7.1f %6d\n", f.name, f.bytes.size(), c.seconds, c.peak_kb,
                    c.peak_kb * 1024 / 1e6 / decoded_mb, c.peak_kb / static_cast<double>(startup.peak_kb), c.status);
    }
    fs::remove_all(dir);
    return 0;
}
