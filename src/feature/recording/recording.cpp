#include "feature/recording/recording.h"

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "advert/advert.h"
#include "board_names.h"
#include "feature/headless/headless_host.h"
#include "feature/headless/plain_run.h"
#include "base/output_file.h"
#include "feature/recording/decimal_time.h"
#include "feature/capture/frame_capture.h"
#include "feature/recording/frames_pattern.h"
#include "feature/gif/gif_recording.h"
#include "feature/recording/gif_encoder.h"
#include "feature/recording/held_files.h"
#include "feature/recording/indexed_png.h"
#include "feature/recording/output_checks.h"
#include "feature/recording/timeline.h"
#include "feature/recording/y4m_stream.h"
#include "feature/signals/exit_signals.h"
#include "pc/dos_screen.h"
#include "pc/vga_timing.h"

namespace recorder {

namespace {

// The outputs of a run. The streams are opened before it starts, so
// that a path that cannot be written fails at once; every file is held
// back (held_files) until the run has succeeded.
struct outputs {
    base::output_file gif_file, y4m_file, timeline_file;
    std::unique_ptr<gif::file_sink> gif_sink;
    std::unique_ptr<gif::recording> gif;
    std::unique_ptr<y4m_stream> y4m;
    std::unique_ptr<timeline> events;
    held_files held;

    // The writers go first: a GIF still open writes its trailer as it
    // closes, and that must reach a stream that is still open.
    void discard() {
        gif.reset();
        y4m.reset();
        events.reset();
        gif_file.discard();
        y4m_file.discard();
        timeline_file.discard();
        held.discard();
    }
};

// However a run leaves, what it wrote goes unless it was committed.
class discard_unless_committed {
public:
    explicit discard_unless_committed(outputs& out) : out_(out) {}
    ~discard_unless_committed() {
        if (!committed_) out_.discard();
    }
    discard_unless_committed(const discard_unless_committed&) = delete;
    discard_unless_committed& operator=(const discard_unless_committed&) = delete;
    void committed() { committed_ = true; }

private:
    outputs& out_;
    bool committed_ = false;
};

// An output as messages name it.
std::string shown(const std::string& path) { return path == "-" ? "standard output" : path; }

std::string gif_error(const std::string& path, const gif::recording& gif) {
    const int reason = gif.write_errno();
    return path + ": " + (reason ? std::strerror(reason) : "the GIF could not be written");
}

bool prepare_pictures(const options& o, outputs& out, std::string& error) {
    if (!o.frames.empty() && !out.held.prepare(frame_file_name(o.frames, 0), error)) return false;
    for (const png_request& png : o.pngs)
        if (!out.held.prepare(png.path, error)) return false;
    return true;
}

// A stream is written into the held files, unless it is standard output.
bool open_stream(base::output_file& file, const std::string& path, held_files& held, std::string& error) {
    if (path == "-") return file.open_standard_output(), true;
    const std::string name = held.place_for(path, error);
    return !name.empty() && file.open_held(name, error, path);
}

// The folder for --frames comes first: other outputs may go into it.
bool open_outputs(const options& o, outputs& out, std::string& error) {
    if (!o.frames.empty()) {
        const std::string folder = frames_directory(o.frames);
        if (!base::is_directory(folder) && !out.held.make_directory(folder, error)) return false;
    }
    if (!o.gif.empty()) {
        if (!open_stream(out.gif_file, o.gif, out.held, error)) return false;
        out.gif_sink = std::make_unique<gif::file_sink>(out.gif_file.stream());
        out.gif = std::make_unique<gif::recording>(gif::options{o.size, o.gif_minimum_delay, o.gif_plays});
        if (!out.gif->start(*out.gif_sink, std::make_unique<gif_encoder>(*out.gif_sink)))
            return (error = gif_error(o.gif, *out.gif)), false;
    }
    if (!o.y4m.empty()) {
        if (!open_stream(out.y4m_file, o.y4m, out.held, error)) return false;
        out.y4m = std::make_unique<y4m_stream>(o.size);
        out.y4m->start(out.y4m_file.stream());
    }
    if (!o.timeline.empty()) {
        if (!open_stream(out.timeline_file, o.timeline, out.held, error)) return false;
        out.events = std::make_unique<timeline>(out.timeline_file.stream());
    }
    return prepare_pictures(o, out, error);
}

// Every write has reached its file: finished, flushed, closed.
bool finish_outputs(const options& o, outputs& out, std::string& error) {
    if (out.gif && !out.gif->finish()) return (error = gif_error(o.gif, *out.gif)), false;
    if (out.events && !out.events->ok()) return (error = base::system_error(shown(o.timeline))), false;
    if (!o.gif.empty() && !out.gif_file.close(error)) return false;
    if (!o.y4m.empty() && !out.y4m_file.close(error)) return false;
    if (!o.timeline.empty() && !out.timeline_file.close(error)) return false;
    return true;
}

// The frames an earlier run left in the folder beyond this run's last
// (files the pattern names, numbered from `recorded` on) go with the
// commit, so that the folder holds this run's frames alone. Only plain
// files: anything else of such a name is not a frame. The number retired,
// or -1 with a message.
int64_t retire_older_frames(const options& o, uint64_t recorded, held_files& held, std::string& error) {
    if (o.frames.empty()) return 0;
    const frame_names names(o.frames);
    const std::string folder = names.folder();
    std::error_code ec;
    int64_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const auto n = names.number_of(name);
        if (!n || *n < recorded || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (!held.retire(folder + "/" + name, error)) return -1;
        ++count;
    }
    if (ec) return (error = folder + ": " + ec.message()), -1;
    return count;
}

// Puts every finished file in place, signals held back so that this
// does not stop halfway.
bool commit_outputs(const options& o, outputs& out, std::string& error) {
    const signals::held signals_held;
    if (!o.gif.empty() && !out.gif_file.commit(error)) return false;
    if (!o.y4m.empty() && !out.y4m_file.commit(error)) return false;
    if (!o.timeline.empty() && !out.timeline_file.commit(error)) return false;
    return out.held.commit(error);
}

// The advert run on the headless host, each frame handed to the outputs.
class recorder_run {
public:
    recorder_run(const options& o, outputs& out, progress_style style);
    // The advert, then the hold on its final screen.
    void run(pc::machine& pc);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    int signal() const { return signal_; }
    bool advert_ended() const { return advert_ended_; }
    bool hold_cut() const { return hold_cut_; }
    pc::picoseconds advert_end() const { return advert_end_; }
    uint64_t frames() const { return recorded_; }
    uint64_t first_recorded() const { return first_recorded_; }
    uint64_t last_frame() const { return last_frame_; }
    // What the run was asked for and did not reach, or empty.
    std::string missed(pc::picoseconds run_time) const;

private:
    [[noreturn]] void fail(std::string message) {
        error_ = std::move(message);
        throw pc::run_stopped{1};
    }
    void frame_drawn(const pc::machine& pc, uint64_t number);
    void save_picture(const pc::machine& pc, uint64_t number, const std::string& path);
    void record_frame(const capture::indexed_frame& frame);
    const capture::indexed_frame& captured(const pc::machine& pc, uint64_t number);

    const options& options_;
    outputs& out_;
    headless::headless_host host_;
    capture::scaler scale_;
    capture::frame_capture capture_;
    std::unique_ptr<capture::indexed_frame> frame_;
    uint64_t captured_frame_ = 0;
    bool have_capture_ = false;
    progress progress_;
    pc::picoseconds end_ = 0;
    uint64_t recorded_ = 0;
    uint64_t last_frame_ = 0;
    uint64_t first_recorded_ = 0;
    bool stopped_ = false;
    bool advert_ended_ = false;
    bool hold_cut_ = false;
    pc::picoseconds advert_end_ = 0;
    int signal_ = 0;
    std::string error_;
};

recorder_run::recorder_run(const options& o, outputs& out, progress_style style)
    : options_(o), out_(out), scale_(o.size), frame_(std::make_unique<capture::indexed_frame>()),
      progress_(style, expected_length(o)), end_(o.to ? *o.to : longest_time) {
    for (const key_request& key : o.keys) host_.key_at(key.at, key.code);
    for (const png_request& png : o.pngs) host_.png_at(png.at, png.path);
    host_.on_key = [this](const pc::machine& pc, uint16_t code) {
        if (out_.events) out_.events->key_pressed(pc, code);
    };
    host_.on_event = [this](const pc::machine& pc, const pc::machine_event& e) {
        if (out_.events) out_.events->observe(pc, e);
    };
    host_.save_picture = [this](const pc::machine& pc, uint64_t number, const std::string& path) {
        save_picture(pc, number, path);
        return true;
    };
    host_.on_frame = [this](const pc::machine& pc, uint64_t number) { frame_drawn(pc, number); };
}

// The plain run with the command line's keys and hold: after the advert
// DOS shows its prompt and reads the keys left waiting; through the hold
// it goes on reading keys as they come, as on the PC. The run stops early
// (run_stopped) at --to, a failed output or a signal.
void recorder_run::run(pc::machine& pc) {
    if (out_.events) out_.events->program_started(pc);
    try {
        headless::run_plain(pc, host_, run_advert, options_.hold, [this](const pc::machine& at) {
            advert_ended_ = true;
            advert_end_ = at.now();
            if (out_.events) out_.events->program_ended(at);
            if (out_.events) out_.events->dos_prompt(at);
        });
    } catch (const pc::run_stopped&) {
    }
    hold_cut_ = advert_ended_ && stopped_ && !options_.to;
    progress_.clear();
}

// Each frame is captured once, whatever asks for it.
const capture::indexed_frame& recorder_run::captured(const pc::machine& pc, uint64_t number) {
    if (!have_capture_ || captured_frame_ != number) {
        capture_.capture(pc, number, *frame_);
        captured_frame_ = number;
        have_capture_ = true;
    }
    return *frame_;
}

void recorder_run::save_picture(const pc::machine& pc, uint64_t number, const std::string& path) {
    std::string error;
    const std::string held = out_.held.place_for(path, error);
    if (held.empty()) fail(error);
    if (!write_indexed_png(held, captured(pc, number), scale_, error)) fail(as_told_of(error, held, path));
}

void recorder_run::record_frame(const capture::indexed_frame& frame) {
    if (out_.gif && !out_.gif->add(frame)) fail(gif_error(options_.gif, *out_.gif));
    if (out_.y4m && !out_.y4m->add(frame)) fail(base::system_error(shown(options_.y4m)));
    if (!options_.frames.empty()) {
        const std::string path = frame_file_name(options_.frames, recorded_);
        std::string error;
        const std::string held = out_.held.place_for(path, error);
        if (held.empty()) fail(error);
        if (!write_indexed_png(held, frame, scale_, error)) fail(as_told_of(error, held, path));
    }
}

void recorder_run::frame_drawn(const pc::machine& pc, uint64_t number) {
    if (const int s = signals::exit_signal()) {
        signal_ = s;
        throw pc::run_stopped{128 + s};
    }
    const pc::picoseconds start = pc::frame_start(number);
    const bool in_window = start >= options_.from && start < end_;
    const bool wanted = out_.gif || out_.y4m || !options_.frames.empty();
    if (in_window && wanted) record_frame(captured(pc, number));
    if (in_window && recorded_++ == 0) first_recorded_ = number;
    last_frame_ = number;
    progress_.update(pc.now(), recorded_);
    if (pc::frame_start(number + 1) >= end_) {
        stopped_ = true;
        throw pc::run_stopped{0};
    }
}

std::string recorder_run::missed(pc::picoseconds run_time) const {
    const std::string ended = ": the run ended at " + format_seconds_short(run_time) + " s, before that time";
    const auto& pngs = host_.pending_pngs();
    if (!pngs.empty()) return "--png-at " + format_seconds_short(pngs.front().at) + ended;
    for (const auto& key : host_.pending_keys())
        if (asked_for(options_, {key.at, key.code})) return "--key-at " + format_seconds_short(key.at) + ended;
    const bool wanted = out_.gif || out_.y4m || !options_.frames.empty();
    if (wanted && recorded_ == 0) return "--from " + format_seconds_short(options_.from) + ended;
    return "";
}

recording_result run_and_commit(const options& o, progress_style style) {
    recording_result result;
    outputs out;
    discard_unless_committed guard(out);
    if (!open_outputs(o, out, result.error)) return result;
    auto pc = std::make_unique<pc::machine>(dos_program_name);
    recorder_run run(o, out, style);
    run.run(*pc);
    if (run.signal()) return result;
    if (run.failed()) return (result.error = run.error()), result;
    result.advert_ended = run.advert_ended();
    result.hold_cut = run.hold_cut();
    result.advert_end = run.advert_end();
    result.frames = run.frames();
    result.length = pc::frame_start(run.first_recorded() + run.frames()) - pc::frame_start(run.first_recorded());
    result.run_time = pc::frame_start(run.last_frame() + 1);
    if (out.events) out.events->recording_ended(result.run_time, run.last_frame() + 1);
    result.error = run.missed(result.run_time);
    if (!result.error.empty()) return result;
    if (!finish_outputs(o, out, result.error) || signals::exit_signal()) return result;
    result.older_frames = retire_older_frames(o, run.frames(), out.held, result.error);
    if (result.older_frames < 0) return result;
    if (!commit_outputs(o, out, result.error)) return result;
    guard.committed();
    result.leftovers = out.held.sweep_leftovers();
    result.gif_frames = out.gif ? out.gif->frames_written() : 0;
    result.ok = true;
    return result;
}

}  // namespace

recording_result record(const options& o, progress_style style) {
    const auto started = std::chrono::steady_clock::now();
    recording_result result = run_and_commit(o, style);
    // A signal explains any failure it caused (a write it interrupted).
    if (!result.ok) result.signal = signals::exit_signal();
    result.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace recorder
