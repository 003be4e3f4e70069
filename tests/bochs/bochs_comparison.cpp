// VORLAN.EXE in Bochs, whose 386 enforces real-mode segment limits,
// against the emulated PC.
//
//   bochs_comparison FLOPPY WORK_DIR BOCHS XVFB BIOS VGA_BIOS [--key CODE]
//                    [--limit-64k | --break | --unhandled-break]
//
// FLOPPY is the boot floppy of floppy.asm: our loader and the program.
// The run passes when the program reaches its exit with no fault, in
// text mode and with the loader's int 1Bh and 23h back in place, and
// its last text screen, cursor and number of key tests equal the
// emulated PC's, where key CODE (F1 unless given) arrives at the same
// key test as the loader types its key.
//
// With --limit-64k the program's unreal-mode descriptor is planted with
// a 64 KB limit, as if it had never been raised; the run then passes
// only if the processor faults (#GP or #SS) as a real 386 would.
//
// With --break the loader's key is Ctrl+C or Ctrl+Break, which its DOS
// turns into a call of int 23h: the run must also show that call, and
// its return. With --unhandled-break the floppy's DOS keeps its own int
// 23h, as for a program without a handler; the run passes only if that
// ends the program in mode 13h, so a program that lost its handler
// would fail the --break runs.
//
// Exit status: 0 passed, 1 failed, 77 a tool is missing (skipped).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "advert/advert.h"
#include "board_names.h"
#include "bochs.h"
#include "feature/headless/headless_host.h"
#include "pc/machine.h"

namespace fs = std::filesystem;

namespace {

constexpr int skipped = 77;
constexpr int text_rows = 25;
constexpr size_t row_bytes = 160;
const std::string report_prefix = "vorlan-loader: ";

struct end_state {
    double seconds = 0;   // the program's run, in machine time (emulated PC)
    std::vector<uint8_t> text;
    int cursor_row = -1;
    int cursor_column = -1;
    int key_tests = -1;
};

// What the loader reported through port E9h.
struct loader_report {
    bool loaded = false;
    bool ended = false;
    int exit_status = -1;
    int video_mode = -1;
    bool vectors_back = false;
    bool break_called = false;     // int 23h called for Ctrl+C or Ctrl+Break
    bool break_returned = false;   // and the handler returned
    bool break_ended = false;      // int 23h's default ended the program
    std::vector<uint16_t> ticks;   // the BIOS's timer count at the start and the exit
    std::string fault;
    end_state state;
};

// The emulated PC's end, with the key typed as the loader types it.
end_state emulated_end(uint16_t key_code) {
    pc::machine pc{dos_program_name};
    headless::headless_host host;
    end_state end;
    end.key_tests = 0;
    host.on_wait = [&](pc::machine& m, pc::wait_kind kind) {
        if (kind == pc::wait_kind::key_test && ++end.key_tests == VORLANMERE_KEY_TESTS)
            m.keys().push(key_code);
    };
    host.stop_at(600 * pc::ps_per_ms * 1000);
    headless::run_program(pc, host, run_advert);
    end.text.assign(pc.text_memory().begin(), pc.text_memory().end());
    end.cursor_row = pc.cursor_row();
    end.cursor_column = pc.cursor_column();
    end.seconds = static_cast<double>(pc.now()) / (pc::ps_per_ms * 1000.0);
    return end;
}

std::vector<uint8_t> hex_bytes(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Reads the report lines; prints all but the text dump as it goes.
loader_report parse_report(const std::string& output) {
    loader_report report;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find(report_prefix);
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + report_prefix.size()));
        std::string word;
        words >> word;
        if (word == "text") {
            std::string row, hex;
            words >> row >> hex;
            const std::vector<uint8_t> bytes = hex_bytes(hex);
            report.state.text.insert(report.state.text.end(), bytes.begin(), bytes.end());
            continue;
        }
        std::printf("bochs: %s\n", line.c_str() + at);
        std::string value, second;
        if (word == "program") report.loaded = true;
        else if (word == "end") report.ended = true;
        else if (word == "fault") report.fault = line.substr(at + report_prefix.size() + 6);
        else if (word == "exit" && words >> value >> value) report.exit_status = std::stoi(value, nullptr, 16);
        else if (word == "video" && words >> value >> value) report.video_mode = std::stoi(value, nullptr, 16);
        else if (word == "vectors" && words >> value >> value >> value) report.vectors_back = value == "back";
        else if (word == "Ctrl+C") report.break_called = true;
        else if (word == "int" && words >> value >> value) {
            report.break_returned = report.break_returned || value == "returned";
            report.break_ended = report.break_ended || value == "ended";
        }
        else if (word == "timer" && words >> value >> value)
            report.ticks.push_back(static_cast<uint16_t>(std::stoi(value, nullptr, 16)));
        else if (word == "key" && words >> value >> value) report.state.key_tests = std::stoi(value, nullptr, 16);
        else if (word == "cursor" && words >> value >> second) {
            report.state.cursor_row = std::stoi(value, nullptr, 16);
            report.state.cursor_column = std::stoi(second, nullptr, 16);
        }
    }
    return report;
}

std::string screen_lines(const std::vector<uint8_t>& text) {
    std::string lines;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        lines += text[i] >= 32 && text[i] < 127 ? static_cast<char>(text[i]) : '.';
        if ((i + 2) % row_bytes == 0) lines += '\n';
    }
    return lines;
}

bool same_end(const end_state& bochs, const end_state& emulated, const fs::path& work) {
    bool same = true;
    if (bochs.text.size() != emulated.text.size()) {
        std::printf("text: Bochs reported %zu bytes, the emulated PC has %zu\n", bochs.text.size(),
                    emulated.text.size());
        same = false;
    } else {
        size_t differing = 0;
        for (size_t i = 0; i < bochs.text.size(); ++i) {
            if (bochs.text[i] == emulated.text[i]) continue;
            if (++differing <= 16)
                std::printf("text: row %zu column %zu %s: Bochs %02X, emulated PC %02X\n", i / row_bytes,
                            i % row_bytes / 2, i % 2 ? "attribute" : "character", bochs.text[i], emulated.text[i]);
        }
        if (differing) std::printf("text: %zu bytes differ\n", differing);
        else std::printf("text: %zu bytes agree\n", bochs.text.size());
        same = differing == 0;
    }
    std::ofstream(work / "bochs-screen.txt") << screen_lines(bochs.text);
    std::ofstream(work / "emulated-screen.txt") << screen_lines(emulated.text);
    const auto agree = [&](const char* what, int b, int e) {
        std::printf("%s: Bochs %d, emulated PC %d\n", what, b, e);
        same = same && b == e;
    };
    agree("cursor row", bochs.cursor_row, emulated.cursor_row);
    agree("cursor column", bochs.cursor_column, emulated.cursor_column);
    agree("key tests", bochs.key_tests, emulated.key_tests);
    return same;
}

// The unreal-mode descriptor of the start-up code: limit FFFFFh in 4 KB
// pages, read/write data. Clearing the granularity byte leaves the limit
// at FFFFh bytes, the 64 KB of plain real mode.
bool plant_64k_limit(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string descriptor("\xFF\xFF\x00\x00\x00\x92\x8F\x00", 8);
    const size_t at = image.find(descriptor);
    if (at == std::string::npos || image.find(descriptor, at + 1) != std::string::npos) {
        std::printf("the unreal-mode descriptor was not found exactly once in %s\n", from.c_str());
        return false;
    }
    image[at + 6] = 0;
    std::ofstream(to, std::ios::binary) << image;
    std::printf("planted: the descriptor at byte %zu of the floppy now has a 64 KB limit\n", at);
    return true;
}

// Bochs's own complaints (errors and panics; the loader's shutdown
// request is a panic too), for a run that went wrong.
void print_bochs_complaints(const fs::path& work) {
    std::ifstream log(work / "bochs.log");
    std::string line;
    int shown = 0;
    while (std::getline(log, line) && shown < 20) {
        if (line.find("e[") == std::string::npos && line.find("p[") == std::string::npos) continue;
        std::printf("bochs.log: %s\n", line.c_str());
        ++shown;
    }
}

bool usable(const char* what, const std::string& path) {
    if (!path.empty() && fs::exists(path)) return true;
    std::printf("%s is not installed: Bochs test skipped\n", what);
    return false;
}

}  // namespace

enum class run_kind { plain, planted_64k, break_key, unhandled_break };

struct options {
    run_kind kind = run_kind::plain;
    uint16_t key_code = 0x3B00;   // F1
};

bool read_options(int argc, char** argv, options& o) {
    for (int i = 7; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--key" && i + 1 < argc) o.key_code = static_cast<uint16_t>(std::stoul(argv[++i], nullptr, 16));
        else if (option == "--limit-64k") o.kind = run_kind::planted_64k;
        else if (option == "--break") o.kind = run_kind::break_key;
        else if (option == "--unhandled-break") o.kind = run_kind::unhandled_break;
        else return false;
    }
    return true;
}

// A run that must end as the advert ends: at its notice, in text mode,
// the vectors given back; for a break key, through int 23h and back.
bool ended_cleanly(const loader_report& report, run_kind kind) {
    bool clean = report.fault.empty() && report.ended && report.exit_status == 0;
    if (report.video_mode != 0x03) {
        std::printf("the program left the display in mode %02Xh\n", report.video_mode);
        clean = false;
    }
    if (!report.vectors_back) {
        std::printf("the program did not put int 1Bh and int 23h back as it found them\n");
        clean = false;
    }
    if (report.break_ended) {
        std::printf("int 23h's default ended the program: Ctrl+C or Ctrl+Break was not taken as a key\n");
        clean = false;
    } else if (kind == run_kind::break_key && !(report.break_called && report.break_returned)) {
        std::printf("the loader's DOS never called int 23h, or the handler never returned: the run tests nothing\n");
        clean = false;
    }
    return clean;
}

int main(int argc, char** argv) {
    options o;
    if (argc < 7 || !read_options(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s FLOPPY WORK_DIR BOCHS XVFB BIOS VGA_BIOS [--key CODE] "
                     "[--limit-64k | --break | --unhandled-break]\n",
                     argv[0]);
        return 2;
    }
    const bool planted = o.kind == run_kind::planted_64k;
    bochs_check::bochs_setup setup{argv[3], argv[4], argv[5], argv[6]};
    if (!usable("nasm (for the floppy)", argv[1]) || !usable("bochs", setup.bochs) || !usable("Xvfb", setup.xvfb) ||
        !usable("the Bochs BIOS (bochsbios)", setup.bios) || !usable("the VGA BIOS (vgabios)", setup.vga_bios))
        return skipped;
    // Only the files a run writes are replaced: WORK_DIR may hold others.
    const fs::path work = fs::absolute(argv[2]);
    fs::create_directories(work);
    for (const char* file : {"bochsrc", "commands", "bochs.log", "bochs.out", "bochs.err", "xvfb.log",
                             "bochs-screen.txt", "emulated-screen.txt", "floppy-64k.img"})
        fs::remove(work / file);
    fs::path floppy = argv[1];
    if (planted) {
        if (!plant_64k_limit(floppy, work / "floppy-64k.img")) return 1;
        floppy = work / "floppy-64k.img";
    }

    const bochs_check::bochs_result run = bochs_check::run_bochs(setup, floppy, work);
    if (!run.problem.empty()) std::printf("%s\n", run.problem.c_str());
    const loader_report report = parse_report(run.output);
    if (!run.started || !report.loaded) {
        print_bochs_complaints(work);
        std::printf("the loader did not start the program (see %s)\n", work.c_str());
        return 1;
    }
    if (planted) {
        const bool caught = report.fault.find("#GP") == 0 || report.fault.find("#SS") == 0;
        if (!caught) print_bochs_complaints(work);
        std::printf("%s\n", caught ? "the 64 KB limit faults in Bochs, as it must"
                                   : "the 64 KB limit did not fault: the test would miss a broken set-up");
        return caught ? 0 : 1;
    }
    if (o.kind == run_kind::unhandled_break) {
        const bool caught = report.break_called && report.break_ended && report.video_mode == 0x13;
        std::printf("%s\n", caught ? "without a handler, int 23h ends the program in mode 13h, as on MS-DOS"
                                   : "without a handler the program still ended cleanly: the break runs would "
                                     "miss a lost handler");
        return caught ? 0 : 1;
    }
    if (!ended_cleanly(report, o.kind)) {
        print_bochs_complaints(work);
        std::printf("the program did not run to its end cleanly\n");
        return 1;
    }
    const end_state emulated = emulated_end(o.key_code);
    if (report.ticks.size() == 2) {
        const int ticks = static_cast<uint16_t>(report.ticks[1] - report.ticks[0]);
        std::printf("the program ran for: Bochs %d timer ticks (%.1f s), emulated PC %.1f s\n", ticks,
                    ticks / 18.2065, emulated.seconds);
    }
    const bool same = same_end(report.state, emulated, work);
    std::printf("%s\n", same ? "Bochs and the emulated PC agree" : "Bochs and the emulated PC differ");
    return same ? 0 : 1;
}
