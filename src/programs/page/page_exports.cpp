// The WebAssembly module's face to the page's script (vorlanmere.js).
//
// The module imports one function, vorlanmere.pause, and the build runs
// binaryen's asyncify over it: a call of pause unwinds the stack into
// `saved_stack` and returns to the page from run(); the page's next run()
// rewinds it and the program carries on inside the same call. Everything
// else here is a plain call from the page between frames.
#include <cstdint>
#include <string>

#include "board/board_image.h"
#include "board/played_board.h"
#include "board_names.h"
#include "feature/keys/bios_keys.h"
#include "feature/screen/presentation_schedule.h"
#include "programs/page/page_host.h"
#include "programs/page/page_program.h"
#include "programs/page/screen_text.h"
#include "pc/machine.h"
#include "pc/platform_binding.h"

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

extern "C" __attribute__((import_module("vorlanmere"), import_name("pause"))) void vorlanmere_pause();

namespace {

// Made at its first use, after the page has handed over the board: the
// DOS prompt it starts with names the board's program.
pc::machine& machine() {
    static pc::machine the_machine{dos_program_name};
    return the_machine;
}
web::page_host host;
std::string text;   // the last screen_text() asked for
screen::row_range rendered;

// Asyncify's record of an unwound stack: where the free space starts and
// ends, then the space. The program's calls are few and shallow.
struct {
    uint32_t start, end;
    uint8_t space[16384];
} saved_stack;

double intervals[16];   // seconds between animation frames, from the page

// The board's image as the page hands it over, and what was wrong with it.
uint8_t board_space[board::largest_board_image];
board::board played;
std::string board_problem;

pc::picoseconds picoseconds(double seconds) { return static_cast<pc::picoseconds>(seconds * 1e12 + 0.5); }

}  // namespace

void web::pause_page() { vorlanmere_pause(); }

EXPORT(saved_stack) void* saved_stack_address() {
    saved_stack.start = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(saved_stack.space));
    saved_stack.end = saved_stack.start + sizeof saved_stack.space;
    return &saved_stack;
}

// The board the page carries (board/board_image.h), put into board_space
// by the page before run(): 1 when the advert plays it, 0 when it is no
// board's image (board_error() says why).
EXPORT(board_space) uint8_t* board_space_address() { return board_space; }
EXPORT(board_room) int board_room() { return static_cast<int>(sizeof board_space); }
EXPORT(use_board) int use_board(int size) {
    if (size < 0 || size > board_room()) return (board_problem = "the board's image is too long"), 0;
    if (!board::read_board_image({board_space, static_cast<size_t>(size)}, played, board_problem)) return 0;
    return board::play_board(played) ? 1 : 0;
}
EXPORT(board_error) const char* board_error() { return board_problem.data(); }
EXPORT(board_error_size) int board_error_size() { return static_cast<int>(board_problem.size()); }

// The program, from the DOS prompt on; it returns only by pausing.
EXPORT(run) void run() {
    machine().attach(&host);
    pc::bind_platform(&machine());
    machine().start_program();
    web::advert_then_prompt();
}

EXPORT(pause_at) void pause_at(double frame, double seconds) {
    host.pause_at(frame >= 1.8e19 ? ~uint64_t{0} : static_cast<uint64_t>(frame),
                  seconds >= 1.8e7 ? ~pc::picoseconds{0} : picoseconds(seconds));
}
EXPORT(shown_frame) double shown_frame() { return static_cast<double>(host.shown_frame()); }
EXPORT(seconds) double seconds() { return static_cast<double>(machine().now()) / 1e12; }
EXPORT(advert_over) int advert_over() { return web::advert_over(); }

// A key pressed on the page: 1 when it went into the BIOS buffer, 2 when
// it is the full-screen key, 0 when it gives the PC nothing.
EXPORT(key_down) int key_down(int usage, int modifiers) {
    const auto u = static_cast<uint16_t>(usage);
    const auto m = static_cast<uint8_t>(modifiers);
    if (keys::is_fullscreen_key(u, m)) return 2;
    const uint16_t code = keys::bios_key_code(u, m);
    if (code == 0) return 0;
    machine().keys().push(code);
    return 1;
}
EXPORT(key_at) void key_at(double seconds, int code) { host.key_at(picoseconds(seconds), static_cast<uint16_t>(code)); }

// The emulated VGA's frames a second, for the page's clock.
EXPORT(frame_rate) double frame_rate() { return screen::vga_frame_rate; }

// Pacing: the refreshes each emulated frame stays up for, from the page's
// measured animation-frame intervals (0: no steady rate, pace by clock).
EXPORT(intervals) double* intervals_address() { return intervals; }
EXPORT(refreshes_per_frame) int refreshes_per_frame(int count) {
    const double hz = screen::measured_refresh_rate(std::span<const double>(intervals, static_cast<size_t>(count)));
    return hz > 0 ? screen::refreshes_per_frame(hz) : 0;
}

// The picture: render() for an output of w x h device pixels remakes the
// image rows that changed and returns how many, from render_first() on;
// they lie in render_bands() bands, band i of render_band_rows(i) rows
// from render_band_first(i) on, and the rows between them are as they were.
EXPORT(render) int render(int w, int h) {
    auto& out = host.output();
    out.fit(w, h);
    rendered = out.render();
    return rendered.empty() ? 0 : rendered.last - rendered.first;
}
EXPORT(render_first) int render_first() { return rendered.first; }
EXPORT(render_bands) int render_bands() { return static_cast<int>(host.output().bands().size()); }
namespace {
screen::row_range rendered_band(int i) {
    const auto bands = host.output().bands();
    return i >= 0 && static_cast<size_t>(i) < bands.size() ? bands[static_cast<size_t>(i)] : screen::row_range{};
}
}  // namespace
EXPORT(render_band_first) int render_band_first(int i) { return rendered_band(i).first; }
EXPORT(render_band_rows) int render_band_rows(int i) { return rendered_band(i).last - rendered_band(i).first; }
EXPORT(image) const uint8_t* image() { return host.output().rgba(); }
EXPORT(image_width) int image_width() { return host.output().width(); }
EXPORT(image_height) int image_height() { return host.output().height(); }
EXPORT(target_x) int target_x() { return host.output().target().x; }
EXPORT(target_y) int target_y() { return host.output().target().y; }
EXPORT(target_width) int target_width() { return host.output().target().w; }
EXPORT(target_height) int target_height() { return host.output().target().h; }

// The frame paused at as the machine showed it (0x00RRGGBB), for tests.
EXPORT(source) const uint32_t* source() { return host.output().source(); }
EXPORT(source_width) int source_width() { return host.output().source_width(); }
EXPORT(source_height) int source_height() { return host.output().source_height(); }

// The run's events (event_log.h), when asked for before run().
EXPORT(log_events) void log_events(int on) { host.log_events(on != 0); }
EXPORT(log_text) const char* log_text() { return host.log().text().data(); }
EXPORT(log_size) int log_size() { return static_cast<int>(host.log().text().size()); }

// The text screen as UTF-8 (screen_text.h).
EXPORT(screen_text) const char* screen_text() {
    text = web::screen_text(machine());
    return text.data();
}
EXPORT(screen_text_size) int screen_text_size() { return static_cast<int>(text.size()); }
