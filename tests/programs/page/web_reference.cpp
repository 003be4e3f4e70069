// The page's PC run natively, for the web tests to compare against: the
// same program (web::advert_then_prompt) on the headless host, with keys
// at virtual times, and the frames drawn at or after given times.
//
//   web_reference DIR --until S [--key S:CODE]... [--frame S]... [--scaled S:WxH]...
//
// DIR/frame-S.bin: the frame as the machine showed it: width and height
// (32-bit little-endian), then 0x00RRGGBB words. DIR/scaled-S-WxH.bin: the
// frame as the page puts it on its canvas for an output of W x H device
// pixels: image width, height, target x, y, w, h, then RGBA bytes.
// DIR/events.log: the run's event log up to the frame at S of --until;
// DIR/screen.txt: the text screen then.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "programs/page/event_log.h"
#include "programs/page/page_output.h"
#include "programs/page/page_program.h"
#include "programs/page/screen_text.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace {

struct capture {
    std::string seconds;   // as given: it names the file
    pc::picoseconds at = 0;
    int w = 0, h = 0;      // 0: the machine's frame, else the page's at that size
    bool done = false;
};

pc::picoseconds picoseconds(const std::string& seconds) {
    return static_cast<pc::picoseconds>(std::strtod(seconds.c_str(), nullptr) * 1e12 + 0.5);
}

void put_words(std::ofstream& out, std::initializer_list<int> words) {
    for (const int w : words) {
        const uint32_t v = static_cast<uint32_t>(w);
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        out.write(reinterpret_cast<const char*>(b), 4);
    }
}

void save(const std::string& dir, const capture& c, const pc::machine& pc, uint64_t frame) {
    if (c.w == 0) {
        auto image = std::make_unique<pc::screen_image>();
        pc::scan_out(pc, frame, *image);
        std::ofstream out(dir + "/frame-" + c.seconds + ".bin", std::ios::binary);
        put_words(out, {image->width, image->height});
        out.write(reinterpret_cast<const char*>(image->pixels.data()),
                  static_cast<std::streamsize>(sizeof(uint32_t)) * image->width * image->height);
        return;
    }
    web::page_output page;
    page.show(pc, frame);
    page.fit(c.w, c.h);
    page.render();
    const auto& t = page.target();
    std::ofstream out(dir + "/scaled-" + c.seconds + "-" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".bin",
                      std::ios::binary);
    put_words(out, {page.width(), page.height(), t.x, t.y, t.w, t.h});
    out.write(reinterpret_cast<const char*>(page.rgba()), static_cast<std::streamsize>(4) * page.width() * page.height());
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: web_reference DIR --until S [--key S:CODE]... [--frame S]... [--scaled S:WxH]...\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage();
    const std::string dir = argv[1];
    headless::headless_host host;
    std::vector<capture> captures;
    pc::picoseconds until = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        const auto colon = value.find(':');
        if (option == "--until") {
            until = picoseconds(value);
        } else if (option == "--key" && colon != std::string::npos) {
            host.key_at(picoseconds(value.substr(0, colon)),
                        static_cast<uint16_t>(std::strtoul(value.c_str() + colon + 1, nullptr, 0)));
        } else if (option == "--frame") {
            captures.push_back({value, picoseconds(value)});
        } else if (option == "--scaled" && colon != std::string::npos) {
            capture c{value.substr(0, colon), picoseconds(value.substr(0, colon))};
            if (std::sscanf(value.c_str() + colon + 1, "%dx%d", &c.w, &c.h) != 2) usage();
            captures.push_back(c);
        } else {
            usage();
        }
    }
    web::event_log log;
    pc::machine pc{dos_program_name};
    host.on_event = [&](const pc::machine& m, const pc::machine_event& e) { log.add(m, e); };
    host.on_frame = [&](const pc::machine& m, uint64_t frame) {
        for (auto& c : captures) {
            if (c.done || m.now() < c.at) continue;
            save(dir, c, m, frame);
            c.done = true;
        }
        if (m.now() >= until) throw pc::run_stopped{0};
    };
    headless::run_program(pc, host, web::advert_then_prompt);
    std::ofstream(dir + "/events.log", std::ios::binary) << log.text();
    std::ofstream(dir + "/screen.txt", std::ios::binary) << web::screen_text(pc);
    return 0;
}
