/*
 * Builds a board's files as one unit, so that a folder gets them together or not at all.
 * build_board loads the folder, puts the board into the advert's arrays and runs the steps as one
 * chain, where the first failure leaves its reason in a shared string. Each step gets a held place
 * from build_files to write to, and the commit that ends the chain puts the files under their own
 * names. A signal breaks the chain as a failure does, but has its own message and status.
 */
#include "kit/board_build.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>

#include "board/played_board.h"
#include "kit/bbs_screens.h"
#include "kit/sauce.h"
#include "kit/folder_output.h"
#include "base/output_file.h"
#include "feature/recording/command_line.h"
#include "feature/recording/recording.h"
#include "feature/signals/exit_signals.h"
#include "kit/board_page.h"
#include "kit/templates.h"

namespace kit {

bool build_files::open(std::string& error) {
    struct stat s {};
    if (stat(dir_.c_str(), &s) == 0) {
        if (S_ISDIR(s.st_mode)) return true;
        error = dir_ + ": not a folder";
        return false;
    }
    return held_.make_directory(dir_, error);
}

std::string build_files::place_for(const std::string& name, const std::string& what, std::string& error) {
    const std::string path = dir_ + "/" + name;
    if (!may_write_in_folder(path, error, "build")) return (error = path + ": " + error), "";
    const std::string place = held_.place_for(path, error);
    // Listed once a place is given, before anything is written there, so the list tells of
    // finished files only after a commit that succeeded.
    if (!place.empty()) outputs_.push_back({path, what});
    return place;
}

bool build_files::write(const std::string& name, const std::string& what, std::string_view bytes, std::string& error) {
    const std::string place = place_for(name, what, error);
    if (place.empty()) return false;
    if (base::write_whole_file(place, bytes, error)) return true;
    error = recorder::as_told_of(error, place, dir_ + "/" + name);
    return false;
}

bool build_files::commit(std::string& error) {
    // Named, so that it lives until commit has returned; an unnamed temporary would be gone before
    // the commit began.
    const signals::held signals_held;
    return held_.commit(error);
}

namespace {

bool read_whole(const std::string& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return (error = base::system_error(path)), false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return (error = base::system_error(path)), false;
    return true;
}

bool write_page(const board::board& b, const std::string& name, build_files& out, std::string& error) {
    const std::string page_template = find_template("board-page.html", error);
    std::string template_text, page;
    if (page_template.empty() || !read_whole(page_template, template_text, error)) return false;
    if (!kit::board_page(template_text, b, page, error)) return (error = page_template + ": " + error), false;
    return out.write(name + ".html", "the web page", page, error);
}

// The recorder's default GIF, of the board now in the advert's arrays: the
// recorder's own command line, so the file is what
// vorlanmere-record --board FOLDER --gif FILE [--scale N] writes.
bool write_gif(const std::string& name, int scale, build_files& out, std::string& error, int& signal) {
    const std::string place = out.place_for(name + ".gif", "the advert as an animated GIF", error);
    if (place.empty()) return false;
    const std::string scale_text = std::to_string(scale);
    // The array holds bare pointers, so `place` and `scale_text` must stay alive while it is
    // parsed; the 6 below is its length and changes with it.
    const char* argv[] = {"vorlanmere-record", "--no-progress", "--gif", place.c_str(), "--scale", scale_text.c_str()};
    const recorder::parsed_options parsed = recorder::parse_options(6, argv);
    if (!parsed.error.empty()) return (error = parsed.error), false;
    const recorder::recording_result result = recorder::record(parsed.values);
    // Handed out before the result is looked at: build_board needs it to tell a recording that was
    // stopped from one that failed.
    signal = result.signal;
    if (!result.ok) error = recorder::as_told_of(result.error, place, name + ".gif");
    return result.ok;
}

// Today's date as CCYYMMDD, for the screens' records: the machine's
// clock, or SOURCE_DATE_EPOCH where it is set, for a build that is to be
// reproduced.
std::string today() {
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        // Only a whole number from 0 up replaces the clock: 86400 gives 19700102, while 86400x is
        // passed over.
        if (*end == '\0' && seconds >= 0) now = static_cast<std::time_t>(seconds);
    }
    std::tm parts{};
    if (!gmtime_r(&now, &parts)) return "";
    // tm_year counts from 1900, so 0 to 8099 are the years 1900 to 9999, which four digits can
    // hold; other years give an empty date.
    if (parts.tm_year < 0 || parts.tm_year > 8099) return "";
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return text;
}

// The board's BBS screens, dated today.
bool write_screens(const board::board& b, build_files& out, std::string& error) {
    // Taken once, so that both records bear the same date even when midnight passes between them.
    const std::string date = today();
    std::string notice;
    return notice_screen(b, date, notice, error) &&
           out.write(notice_screen_name, "the closing notice as a BBS screen (ANSI, 80 columns)", notice, error) &&
           out.write(picture_screen_name, "the picture as a BBS screen (ANSI half-blocks, 80 columns)",
                     picture_screen(b, date), error);
}

std::string size_text(const std::string& path) {
    struct stat s {};
    if (stat(path.c_str(), &s) != 0) return "";
    char text[32];
    // Below 1 MB the size is rounded up to whole KB: 1 byte is shown as 1 KB, 1025 bytes as 2 KB.
    // 1572864 bytes are 1.5 MB.
    if (s.st_size >= 1024 * 1024) std::snprintf(text, sizeof text, "%.1f MB", s.st_size / (1024.0 * 1024.0));
    else std::snprintf(text, sizeof text, "%lld KB", static_cast<long long>((s.st_size + 1023) / 1024));
    return text;
}

}  // namespace

bool load_checked(const std::string& folder, board::board& b) {
    board::report r;
    const bool loaded = board::load_board(folder, b, r);
    // Printed before the result is looked at, so that messages about a board that did load are
    // shown too.
    r.print(stderr);
    if (!loaded) {
        std::fprintf(stderr, "%s: the advert cannot be built from this folder: change what is named above\n",
                     folder.c_str());
    }
    return loaded;
}

int build_board(const std::string& folder, const std::string& dir, int gif_scale) {
    const auto started = std::chrono::steady_clock::now();
    signals::catch_exit_signals({.keep_ignored = true});
    const auto b = std::make_unique<board::board>();
    if (!load_checked(folder, *b)) return 1;
    build_files out(dir);
    std::string error;
    int signal = 0;
    const std::string name = board::board_short_name(b->texts);
    // write_gif is given no board and records what the arrays hold, so they must be filled before
    // the chain reaches it.
    if (!board::play_board(*b)) error = "the board does not fit the advert's arrays";
    // Each step runs only if those before it succeeded, so `error` keeps the first reason. The
    // folder is checked before any output is made, and the signal is looked at once more just
    // before the commit.
    const bool built = error.empty() && keeps_inside(dir, folder, error, "build") && out.open(error) &&
                       write_page(*b, name, out, error) && write_gif(name, gif_scale, out, error, signal) &&
                       write_dos_program(*b, out, error) && write_screens(*b, out, error) &&
                       !(signal = signals::exit_signal()) && out.commit(error);
    if (!built) {
        out.discard();
        // A signal outranks a step's error, whether the recorder passed it on or it is found only
        // here; signal 2 gives status 130.
        if (signal || (signal = signals::exit_signal())) {
            std::fprintf(stderr, "vorlanmere-kit: stopped by a signal; no file was written\n");
            return 128 + signal;
        }
        std::fprintf(stderr, "vorlanmere-kit: error: %s\nvorlanmere-kit: nothing was written\n", error.c_str());
        return 1;
    }
    for (const build_files::output& o : out.written())
        std::printf("%s: %s, %s\n", o.path.c_str(), o.what.c_str(), size_text(o.path).c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: built in %.1f s\n", folder.c_str(), seconds);
    return 0;
}

}  // namespace kit
