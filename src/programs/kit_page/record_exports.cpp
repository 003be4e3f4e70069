// The kit page's GIF of the advert (record.wasm, which kit.js runs in a
// worker): the board the page hands over played on the emulated PC at
// full speed in virtual time, the plain run (feature/headless/plain_run.h)
// as `vorlanmere-record --board FOLDER --gif FILE` plays it, every frame
// given to the recorder's GIF (feature/gif) in its own settings, coded on
// this thread into memory.
//
// The module has no exceptions and no asyncify, so nothing here stops a
// run halfway: the advert of a board the checker passed always ends, and
// a page that wants it stopped ends the worker.
#include <cstdint>
#include <memory>
#include <string>

#include "advert/advert.h"
#include "board/board_image.h"
#include "board/played_board.h"
#include "board_names.h"
#include "feature/capture/frame_capture.h"
#include "feature/gif/gif_recording.h"
#include "feature/headless/plain_run.h"
#include "feature/recording/advert_facts.h"
#include "pc/machine.h"

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

// Told every half second of virtual time: the time reached and the frames drawn.
extern "C" __attribute__((import_module("record"), import_name("progress"))) void record_progress(double seconds,
                                                                                                   double frames);

namespace {

// Every drawn frame captured and added to the GIF; the plain run's key
// given at the first wait at or after its time, as the headless host
// gives it.
class gif_host : public pc::host {
public:
    explicit gif_host(gif::recording& gif) : gif_(gif), frame_(std::make_unique<capture::indexed_frame>()) {}

    void frame_drawn(const pc::machine& pc, uint64_t number) override {
        capture_.capture(pc, number, *frame_);
        if (ok_ && !gif_.add(*frame_)) ok_ = false;
        if (number % 35 == 0) record_progress(static_cast<double>(pc.now()) / 1e12, static_cast<double>(number));
    }
    void waiting(pc::machine& pc, pc::wait_kind) override {
        if (key_given_ || pc.now() < headless::plain_key_time) return;
        pc.keys().push(headless::plain_key);
        key_given_ = true;
    }
    bool ok() const { return ok_; }

private:
    gif::recording& gif_;
    capture::frame_capture capture_;
    std::unique_ptr<capture::indexed_frame> frame_;
    bool key_given_ = false;
    bool ok_ = true;
};

// The board's image as the page hands it over, and what was wrong with it.
uint8_t board_space[board::largest_board_image];
board::board played;
std::string problem;
gif::memory_sink gif_bytes;
int chosen_scale = gif::options{}.size.scale;

}  // namespace

EXPORT(board_space) uint8_t* board_space_address() { return board_space; }
EXPORT(board_room) int board_room() { return static_cast<int>(sizeof board_space); }

// The GIF's size for the record to come: 320 * scale pixels wide at 4:3,
// as vorlanmere-record's --scale takes it (1 to 8; 2 unless chosen). 1 when
// taken, 0 with the reason in error_text().
EXPORT(gif_scale) int gif_scale(int scale) {
    if (scale < 1 || scale > 8) return (problem = "the GIF's scale is 1 to 8, not " + std::to_string(scale)), 0;
    chosen_scale = scale;
    return 1;
}

// Records the board put into board_space (`size` bytes): 1 with the GIF
// in gif_bytes(), 0 with the reason in error_text(). Once an instance:
// the advert's own state starts as a program's does only in a fresh one
// (the page makes one for each GIF, as the preview does for each run).
EXPORT(record) int record(int size) {
    static bool recorded = false;
    if (recorded) return (problem = "this instance has recorded already"), 0;
    recorded = true;
    if (size < 0 || size > board_room()) return (problem = "the board's image is too long"), 0;
    if (!board::read_board_image({board_space, static_cast<size_t>(size)}, played, problem)) return 0;
    if (!board::play_board(played)) return (problem = "the board does not fit the advert"), 0;
    gif::options options{};
    options.size.scale = chosen_scale;
    gif::recording gif(options);
    if (!gif.start(gif_bytes)) return (problem = "the GIF could not be started"), 0;
    auto pc = std::make_unique<pc::machine>(dos_program_name);
    gif_host host(gif);
    headless::run_plain(*pc, host, run_advert, headless::plain_hold);
    if (!host.ok() || !gif.finish()) return (problem = "the GIF could not be written"), 0;
    return 1;
}

// About how long the plain run lasts, in seconds of virtual time, for the
// page's progress.
EXPORT(plain_run_seconds) double plain_run_seconds() {
    const pc::picoseconds end = recorder::advert_facts::estimated_end(headless::plain_key_time) + headless::plain_hold;
    return static_cast<double>(end) / static_cast<double>(pc::ps_per_s);
}

EXPORT(gif_bytes) const uint8_t* gif_data() { return gif_bytes.bytes().data(); }
EXPORT(gif_size) uint32_t gif_size() { return static_cast<uint32_t>(gif_bytes.bytes().size()); }
EXPORT(error_text) const char* error_text() { return problem.data(); }
EXPORT(error_size) int error_size() { return static_cast<int>(problem.size()); }
