// vorlanmere-record: the advert recorded as pictures, an animation, a
// video stream and a timeline.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "board/played_board.h"
#include "feature/command_line/command_line.h"
#include "feature/names/program_names.h"
#include "feature/recording/command_line.h"
#include "feature/recording/decimal_time.h"
#include "feature/recording/frames_pattern.h"
#include "feature/recording/output_checks.h"
#include "feature/recording/recording.h"
#include "feature/signals/exit_signals.h"

namespace {

int command_line_error(const std::string& message) {
    const std::string program = program_names::named("vorlanmere-record");
    std::fputs(cli::refusal(program, message).c_str(), stderr);
    return cli::refused_status;
}

const char* signal_name(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

void say(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_names::named("vorlanmere-record").c_str(), message.c_str());
}

// What a run wrote and how long it took: "wrote advert.gif, run.jsonl: 11.86 s of the advert, 831 frames, in
// 0.41 s (29x real time)".
std::string summary_line(const recorder::options& o, const recorder::recording_result& r) {
    std::string written;
    const auto add = [&](const std::string& what) { written += (written.empty() ? "" : ", ") + what; };
    if (!o.gif.empty()) add(o.gif);
    if (!o.y4m.empty()) add(o.y4m == "-" ? "the video to standard output" : o.y4m);
    if (!o.frames.empty()) add(std::to_string(r.frames) + " frames as " + recorder::frame_file_name(o.frames, 0) + ", ...");
    if (!o.pngs.empty()) add(o.pngs.size() == 1 ? o.pngs.front().path : std::to_string(o.pngs.size()) + " PNGs");
    if (!o.timeline.empty()) add(o.timeline == "-" ? "the timeline to standard output" : o.timeline);
    char numbers[160];
    const double virtual_seconds = static_cast<double>(r.run_time) / static_cast<double>(pc::ps_per_s);
    std::snprintf(numbers, sizeof numbers, ": %.2f s of the advert, %llu frames recorded, in %.2f s (%.0fx real time)",
                  virtual_seconds, static_cast<unsigned long long>(r.frames),
                  r.real_seconds, r.real_seconds > 0 ? virtual_seconds / r.real_seconds : 0.0);
    return "wrote " + written + numbers;
}

// What became of the run, and the exit status that says it.
int report(const recorder::options& o, const recorder::recording_result& result, recorder::progress_style style) {
    if (result.signal) {
        say(std::string("stopped by ") + signal_name(result.signal) + "; no file was written");
        return 128 + result.signal;
    }
    if (!result.ok) {
        say(result.error);
        return 1;
    }
    if (!result.advert_ended && !o.to) say("the advert had not ended after 600 s; the recording stops there");
    if (result.hold_cut)
        say("--hold " + recorder::format_seconds_short(o.hold) + ": cut short at the limit of 600 s" +
            " (the advert ended at " + recorder::format_seconds_short(result.advert_end) + " s)");
    if (result.older_frames > 0)
        say("--frames: removed " + std::to_string(result.older_frames) + " frame" + (result.older_frames == 1 ? "" : "s") +
            " of an earlier run numbered after this run's last, " + recorder::frame_file_name(o.frames, result.frames - 1));
    for (const std::string& line : result.leftovers) say(line);
    if (style != recorder::progress_style::none) say(summary_line(o, result));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const recorder::parsed_options parsed = recorder::parse_options(argc, argv);
    if (!parsed.error.empty()) return command_line_error(parsed.error);
    const recorder::options& o = parsed.values;
    const std::string program = program_names::named("vorlanmere-record");
    if (o.help) return cli::answer(program, program_names::named(recorder::usage_text()));
    if (o.version) return cli::answer(program, program + " " VORLANMERE_VERSION "\n");
    // The board comes before any output: a folder the advert cannot play
    // leaves the disk as it was.
    if (!o.board.empty() &&
        !board::play_board_folder(o.board, program_names::named("vorlanmere-record").c_str(), stderr))
        return 2;
    const std::string impossible = recorder::check_standard_output(o, isatty(STDOUT_FILENO) == 1);
    if (!impossible.empty()) return command_line_error(impossible);
    // A reader that goes away (ffmpeg stopping early) shows as a failed
    // write, reported like any other, rather than killing the recorder
    // before it has cleaned up.
    std::signal(SIGPIPE, SIG_IGN);
    signals::catch_exit_signals({.keep_ignored = true});
    const recorder::progress_style style = recorder::progress_style_for(o, isatty(STDERR_FILENO) == 1);
    if (const std::string notice = recorder::long_run_notice(o); !notice.empty()) say(notice);
    return report(o, recorder::record(o, style), style);
}
