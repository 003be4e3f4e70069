// The DOS test build of the advert, run in DOSBox, against the emulated
// PC: both run the same advert code, so their snapshots must agree byte
// for byte.
//
//   dosbox_comparison TEST.EXE WORK_DIRECTORY [DOSBOX [BOARD_FOLDER]]
//
// With BOARD_FOLDER the emulated PC plays that board, as --board makes the
// hosts do; TEST.EXE is then the test build written with the same board.
//
// DOSBox runs headless (SDL's dummy drivers) with a generated
// configuration, once as a plain VGA and once as its default S3 card: a
// 386 at fixed cycles, no sound, a work directory as C:, and an autoexec
// that runs the program and leaves.
// DOSBox's exit status says nothing, so the files the program wrote are
// the result. Exit status: 0 agree, 1 differ, 77 no DOSBox (skipped).
//
// Then, as a plain VGA, runs that leave keys waiting for DOS's prompt
// (the test build's KEYS.TXT): the program is started from the prompt of
// a screen whose every attribute blinks, so that the console's start
// attribute shows whether blink was kept, and once DOS has read the keys
// left waiting the screen and cursor it shows are compared. DOSBox's
// shell edits its line as DOS does for printable keys, Backspace and F3,
// and these cases keep to those: it ignores F1, starts the line after Esc
// in the first column rather than under the abandoned one, and leaves a
// blank line after an empty one.
//
// The ROM font is the one place where the two machines differ by design:
// each has its own ROM. The test build therefore draws the banner with
// the emulated PC's font, and the real ROM's font is only checked for
// the shape the advert relies on.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "board/played_board.h"
#include "snapshots.h"

namespace fs = std::filesystem;

namespace {

constexpr int skipped = 77;

std::string find_dosbox(const char* configured) {
    if (configured && *configured && access(configured, X_OK) == 0) return configured;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/dosbox";
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// `leave`: DOSBox quits once `program` is done; otherwise its shell goes
// on at the prompt.
void write_config(const fs::path& dir, const std::string& machine, const std::string& program, bool leave = true) {
    std::ofstream conf(dir / "dosbox.conf");
    conf << "[sdl]\nfullscreen=false\noutput=surface\n"
            "[dosbox]\nmachine="
         << machine << "\nmemsize=16\n"
            "[cpu]\ncore=normal\ncputype=386\ncycles=fixed 20000\n"
            "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
            "[autoexec]\nmount c \""
         << dir.string() << "\"\nc:\n"
         << program << (leave ? "\nexit\n" : "\n");
}

// Runs DOSBox to its end, or until `last_file` has been written (then it
// is stopped), or kills it after `limit`.
bool run_dosbox(const std::string& dosbox, const fs::path& dir, std::chrono::seconds limit,
                const fs::path& last_file = {}, uintmax_t last_file_size = 0) {
    const std::string conf = (dir / "dosbox.conf").string();
    const std::string log = (dir / "dosbox.log").string();
    std::fflush(stdout);   // or the child writes what is buffered a second time
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // DOSBox keeps a configuration of its own under HOME.
        setenv("HOME", dir.c_str(), 1);
        if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr)) _exit(127);
        execl(dosbox.c_str(), dosbox.c_str(), "-conf", conf.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        std::error_code error;
        if (!last_file.empty() && fs::file_size(last_file, error) == last_file_size && !error) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            std::fprintf(stderr, "DOSBox did not finish within %lld s\n", static_cast<long long>(limit.count()));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where byte `i` of a snapshot lies, in the snapshot's own terms.
std::string describe(const std::string& file, size_t i) {
    char text[64];
    if (file == "FRAME.BIN")
        std::snprintf(text, sizeof text, "pixel (%zu, %zu)", i % 320, i / 320);
    else if (file == "TEXT.BIN" || file == "SHELLTXT.BIN")
        std::snprintf(text, sizeof text, "row %zu column %zu %s", i / 160, i / 2 % 80,
                      i % 2 ? "attribute" : "character");
    else if (file == "KEYEND.BIN")
        std::snprintf(text, sizeof text, "key-waiting answer");
    else if (file == "CONATTR.BIN")
        std::snprintf(text, sizeof text, "console attribute");
    else if (file == "CURSOR.BIN" || file == "SHELLCUR.BIN")
        std::snprintf(text, sizeof text, "cursor %s", i ? "column" : "row");
    else
        std::snprintf(text, sizeof text, "DAC entry %zu %s", i / 3, i % 3 == 0 ? "red" : i % 3 == 1 ? "green" : "blue");
    return text;
}

bool compare(const dos_check::snapshot& emulated, const std::vector<uint8_t>& dosbox) {
    const std::string& file = emulated.file;
    if (dosbox.size() != emulated.bytes.size()) {
        std::printf("%s: DOSBox wrote %zu bytes, the emulated PC has %zu\n", file.c_str(), dosbox.size(),
                    emulated.bytes.size());
        return false;
    }
    size_t differing = 0;
    for (size_t i = 0; i < dosbox.size(); ++i) {
        if (dosbox[i] == emulated.bytes[i]) continue;
        if (++differing <= 16)
            std::printf("%s: %s: DOSBox %u, emulated PC %u\n", file.c_str(), describe(file, i).c_str(), dosbox[i],
                        emulated.bytes[i]);
    }
    if (differing) std::printf("%s: %zu bytes differ\n", file.c_str(), differing);
    else std::printf("%s: %zu bytes agree\n", file.c_str(), dosbox.size());
    return differing == 0;
}

// The real ROM's font as the banner expects it: 128 glyphs of 8 bytes,
// the space blank and every printable character with some ink.
bool check_rom_font(const std::vector<uint8_t>& font) {
    bool shaped = font.size() == 1024;
    for (int c = 32; shaped && c < 127; ++c) {
        int ink = 0;
        for (int row = 0; row < 8; ++row) ink += font[8 * c + row];
        shaped = c == 32 ? ink == 0 : ink != 0;
    }
    std::printf("FONT.BIN: %s\n", shaped ? "the ROM font has the expected shape" : "not a ROM font as expected");
    return shaped;
}

// Keys left waiting for DOS's prompt: typed at the first key-waiting test
// (the advert takes one key, and one more code if another is waiting)
// and at the second, the advert's last.
struct keys_case {
    const char* name;
    std::vector<uint16_t> first, last;
};

const keys_case keys_cases[] = {
    {"x_f3", {0x3B00}, {0x2D78, 0x3D00}},                     // F1 ends the advert; x and F3 left
    {"a_b_c", {0x1E61, 0x3062, 0x2E63}, {}},                  // c left
    {"f1_x", {0x3B00, 0x2D78}, {}},                           // x left
    {"a_b_backspace", {0x3B00}, {0x1E61, 0x3062, 0x0E08}},    // a, b, Backspace left
};

void write_keys(const fs::path& file, const keys_case& c) {
    std::ofstream out(file);
    char word[8];
    for (const auto* keys : {&c.first, &c.last}) {
        for (uint16_t code : *keys) std::snprintf(word, sizeof word, "%04X ", code), out << word;
        out << "\n";
    }
}

bool compare_keys_case(const std::string& dosbox, const fs::path& program, const fs::path& work, const keys_case& c) {
    std::printf("DOSBox with keys left for the prompt, %s:\n", c.name);
    const fs::path dir = work / (std::string("keys_") + c.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "emulated");
    fs::copy_file(program, dir / "VORLANT.EXE");
    write_keys(dir / "KEYS.TXT", c);
    write_config(dir, "vgaonly", "VORLANT SETUP", false);
    if (!run_dosbox(dosbox, dir, std::chrono::seconds(120), dir / "SHELLCUR.BIN", 2)) return false;
    bool agree = true;
    for (const dos_check::snapshot& s : dos_check::emulated_prompt_snapshots(c.first, c.last)) {
        write_file(dir / "emulated" / s.file, s.bytes);
        agree = compare(s, read_file(dir / s.file)) && agree;
    }
    return agree;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TEST.EXE WORK_DIRECTORY [DOSBOX [BOARD_FOLDER]]\n", argv[0]);
        return 2;
    }
    if (argc > 4 && !board::play_board_folder(argv[4], argv[0], stderr)) return 2;
    const std::string dosbox = find_dosbox(argc > 3 ? argv[3] : nullptr);
    if (dosbox.empty()) {
        std::printf("dosbox is not installed: comparison skipped\n");
        return skipped;
    }
    const fs::path program = argv[1];
    const fs::path work = fs::absolute(argv[2]);
    const std::vector<dos_check::snapshot> emulated = dos_check::emulated_snapshots();
    bool agree = true;
    for (const char* machine : {"vgaonly", "svga_s3"}) {
        std::printf("DOSBox as %s:\n", machine);
        const fs::path dir = work / machine;
        fs::remove_all(dir);
        fs::create_directories(dir / "emulated");
        fs::copy_file(program, dir / "VORLANT.EXE");
        write_config(dir, machine, "VORLANT.EXE");
        if (!run_dosbox(dosbox, dir, std::chrono::seconds(120))) {
            agree = false;
            continue;
        }
        for (const dos_check::snapshot& s : emulated) {
            write_file(dir / "emulated" / s.file, s.bytes);
            agree = compare(s, read_file(dir / s.file)) && agree;
        }
        agree = check_rom_font(read_file(dir / "FONT.BIN")) && agree;
    }
    for (const keys_case& c : keys_cases) agree = compare_keys_case(dosbox, program, work, c) && agree;
    std::printf("%s\n", agree ? "DOSBox and the emulated PC agree" : "DOSBox and the emulated PC differ");
    return agree ? 0 : 1;
}
