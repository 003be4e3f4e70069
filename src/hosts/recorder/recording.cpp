/*
 * Runs the advert on a pc::machine and writes its frames to the outputs asked for. record() opens
 * the outputs, then runs the program with a recorder_host, whose callbacks press the due keys,
 * take pictures and hand frames to the GIF, Y4M and PNG writers. The host ends a run by throwing
 * pc::run_stopped, and its flags tell a failure from a planned stop. After the run the writers are
 * finished and the files committed; on failure outputs::discard drops them.
 */
#include "hosts/recorder/recording.h"

#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

#include "advert/advert.h"
#include "hosts/headless/headless_host.h"
#include "hosts/recorder/decimal_time.h"
#include "hosts/recorder/frame_capture.h"
#include "hosts/recorder/gif_recording.h"
#include "hosts/recorder/indexed_png.h"
#include "hosts/recorder/output_file.h"
#include "hosts/recorder/progress.h"
#include "hosts/recorder/timeline.h"
#include "hosts/recorder/y4m_stream.h"
#include "pc/vga_timing.h"

namespace recorder {

namespace {

// The outputs that are written as the run goes, opened before it starts
// so that a path that cannot be written fails at once.
struct outputs {
    // The files are declared before their writers, so that on destruction, which runs in reverse
    // order, the writers go first here as well.
    output_file gif_file, y4m_file, timeline_file;
    std::unique_ptr<gif_recording> gif;
    std::unique_ptr<y4m_stream> y4m;
    std::unique_ptr<timeline> events;
    std::vector<std::string> pictures_written;   // PNGs already in place

    // The writers go first: a GIF still open writes its trailer as it
    // closes, and that must reach a stream that is still open.
    void discard() {
        gif.reset();
        y4m.reset();
        events.reset();
        gif_file.discard();
        y4m_file.discard();
        timeline_file.discard();
        for (const std::string& path : pictures_written) std::remove(path.c_str());
        pictures_written.clear();
    }
};

// The directory a PNG will go into must take files: try one there.
bool check_writable(const std::string& path, std::string& error) {
    output_file probe;
    return probe.open(path, error);
}

bool open_outputs(const options& o, outputs& out, std::string& error) {
    if (!o.gif.empty()) {
        if (!out.gif_file.open(o.gif, error)) return false;
        out.gif = std::make_unique<gif_recording>(gif_options{o.size, o.gif_minimum_delay, o.gif_loops});
        if (!out.gif->start(out.gif_file.stream())) return (error = o.gif + ": the GIF could not be started"), false;
    }
    if (!o.y4m.empty()) {
        if (!out.y4m_file.open(o.y4m, error)) return false;
        // Only built here: record() starts it once all the other paths have opened, so that
        // nothing of the video enters a pipe before then.
        out.y4m = std::make_unique<y4m_stream>(o.size);
    }
    if (!o.timeline.empty()) {
        if (!out.timeline_file.open(o.timeline, error)) return false;
        out.events = std::make_unique<timeline>(out.timeline_file.stream());
    }
    for (const png_request& png : o.pngs)
        if (!check_writable(png.path, error)) return false;
    if (!o.frames.empty() && !check_writable(frame_file_name(o.frames, 0), error)) return false;
    return true;
}

bool progress_wanted(const options& o) {
    if (o.progress == progress_mode::automatic) return isatty(STDERR_FILENO) == 1;
    return o.progress == progress_mode::always;
}

// Receives the machine's events and passes them to the outputs. It keeps references to the options
// and outputs, which must outlive it, and its own copy of the PNG requests, from which each is
// removed once taken; those left at the end were never reached.
class recorder_host : public pc::host {
public:
    recorder_host(const options& o, outputs& out)
        : options_(o), out_(out), scale_(o.size), frame_(std::make_unique<indexed_frame>()),
          progress_(progress_wanted(o)) {
        pngs_ = o.pngs;
        end_ = o.to ? *o.to : longest_time;
    }

    void frame_drawn(const pc::machine& pc, uint64_t number) override;
    void waiting(pc::machine& pc, pc::wait_kind) override;
    void observe(const pc::machine& pc, const pc::machine_event& e) override {
        if (out_.events) out_.events->observe(pc, e);
    }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool stopped() const { return stopped_; }
    uint64_t frames() const { return recorded_; }
    uint64_t last_frame() const { return last_frame_; }
    uint64_t first_recorded() const { return first_recorded_; }
    const std::vector<png_request>& pngs_left() const { return pngs_; }
    void done() { progress_.clear(); }

private:
    // The message must not be empty, as failed() goes by it. It is stored before the throw because
    // the exception carries only a number.
    [[noreturn]] void fail(std::string message) {
        error_ = std::move(message);
        throw pc::run_stopped{1};
    }
    void take_pictures(const pc::machine& pc, uint64_t number, bool& captured);
    void record_frame();

    const options& options_;
    outputs& out_;
    scaler scale_;
    frame_capture capture_;
    std::unique_ptr<indexed_frame> frame_;
    progress progress_;
    std::vector<png_request> pngs_;
    size_t next_key_ = 0;
    pc::picoseconds end_ = 0;
    uint64_t recorded_ = 0;
    uint64_t last_frame_ = 0;
    uint64_t first_recorded_ = 0;
    bool stopped_ = false;
    std::string error_;
};

void recorder_host::waiting(pc::machine& pc, pc::wait_kind) {
    // Presses each key whose time has come, several in one call if need be. The loop stops at the
    // first key still in the future, so the keys must be in order of time.
    while (next_key_ < options_.keys.size() && options_.keys[next_key_].at <= pc.now()) {
        const uint16_t code = options_.keys[next_key_++].code;
        pc.keys().push(code);
        if (out_.events) out_.events->key_pressed(pc, code);
    }
}

// A request is met by the first frame drawn at or after its time: with frames complete at 0.99 s
// and 1.01 s, one for 1 s gets the second. The window from --from to --to is not looked at here.
void recorder_host::take_pictures(const pc::machine& pc, uint64_t number, bool& captured) {
    for (auto it = pngs_.begin(); it != pngs_.end();) {
        if (it->at > pc.now()) {
            ++it;
            continue;
        }
        // One capture serves all requests due now, and through the flag the caller's recording
        // too.
        if (!captured) capture_.capture(pc, number, *frame_), captured = true;
        std::string error;
        if (!write_indexed_png(it->path, *frame_, scale_, error)) fail(error);
        out_.pictures_written.push_back(it->path);
        it = pngs_.erase(it);
    }
}

void recorder_host::record_frame() {
    if (out_.gif && !out_.gif->add(*frame_)) fail(options_.gif + ": the GIF could not be written");
    if (out_.y4m && !out_.y4m->add(*frame_)) fail(system_error(options_.y4m));
    if (!options_.frames.empty()) {
        // recorded_ is raised only after this call, so the files count from 0 even when --from
        // skips frames.
        const std::string path = frame_file_name(options_.frames, recorded_);
        std::string error;
        if (!write_indexed_png(path, *frame_, scale_, error)) fail(error);
        out_.pictures_written.push_back(path);
    }
}

void recorder_host::frame_drawn(const pc::machine& pc, uint64_t number) {
    bool captured = false;
    take_pictures(pc, number, captured);
    const pc::picoseconds start = pc::frame_start(number);
    // A frame belongs to the window by its start: one that begins before --to is recorded whole
    // even if it ends after.
    const bool in_window = start >= options_.from && start < end_;
    const bool wanted = out_.gif || out_.y4m || !options_.frames.empty();
    if (in_window && wanted) {
        if (!captured) capture_.capture(pc, number, *frame_), captured = true;
        record_frame();
    }
    if (in_window && recorded_++ == 0) first_recorded_ = number;
    last_frame_ = number;
    progress_.update(pc.now(), recorded_);
    // Stops at the window's last frame without drawing one more. With frames starting at 0, 40, 80
    // and 120 and an end of 100, the run stops once the frame from 80 is drawn.
    if (pc::frame_start(number + 1) >= end_) {
        stopped_ = true;
        throw pc::run_stopped{0};
    }
}

bool finish_outputs(const options& o, outputs& out, std::string& error) {
    // Both writers are asked for errors before the first commit, so that a broken GIF or timeline
    // puts no file in place.
    if (out.gif && !out.gif->finish()) return (error = o.gif + ": the GIF could not be written"), false;
    if (out.events && !out.events->ok()) return (error = system_error(o.timeline)), false;
    if (!o.gif.empty() && !out.gif_file.commit(error)) return false;
    if (!o.y4m.empty() && !out.y4m_file.commit(error)) return false;
    if (!o.timeline.empty() && !out.timeline_file.commit(error)) return false;
    return true;
}

}  // namespace

recording_result record(const options& o) {
    recording_result result;
    outputs out;
    if (!open_outputs(o, out, result.error)) {
        out.discard();
        return result;
    }
    if (out.y4m && !out.y4m->start(out.y4m_file.stream())) {
        result.error = system_error(o.y4m);
        out.discard();
        return result;
    }
    auto pc = std::make_unique<pc::machine>();
    recorder_host host(o, out);
    if (out.events) out.events->program_started(*pc);
    hosts::run_program(*pc, host, run_advert, hosts::after_program::return_to_dos);
    if (!host.failed() && !host.stopped()) {
        result.advert_ended = true;
        if (out.events) out.events->program_ended(*pc);
        if (out.events) out.events->dos_prompt(*pc);
        // DOS's prompt stays on the screen for the hold.
        pc->attach(&host);
        // During the hold the host may still fail or reach --to. The exception needs no handling,
        // as the host's failure is read below; without the catch it would leave record().
        try {
            pc->advance(o.hold);
        } catch (const pc::run_stopped&) {
        }
        pc->attach(nullptr);
    }
    host.done();
    if (host.failed()) {
        result.error = host.error();
        out.discard();
        return result;
    }
    result.frames = host.frames();
    // Taken from frame numbers, as the time from the first recorded frame to the start of the one
    // after the last: a first frame of 70 and 140 frames give the start of 210 less the start of
    // 70. With none recorded it is 0.
    result.length = pc::frame_start(host.first_recorded() + host.frames()) - pc::frame_start(host.first_recorded());
    result.run_time = pc::frame_start(host.last_frame() + 1);
    if (out.events) out.events->recording_ended(result.run_time, host.last_frame() + 1);
    if (!host.pngs_left().empty()) {
        result.error = "--png-at " + format_seconds(host.pngs_left().front().at) + ": the run ended at " +
                       format_seconds(result.run_time) + " s, before that time";
        out.discard();
        return result;
    }
    if (!finish_outputs(o, out, result.error)) {
        out.discard();
        return result;
    }
    result.gif_frames = out.gif ? out.gif->frames_written() : 0;
    result.ok = true;
    return result;
}

}  // namespace recorder
