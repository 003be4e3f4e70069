/*
 * Checks the output options against each other and against the file system. Each check returns a
 * message for the user, or an empty string when it finds nothing, and check_outputs hands back the
 * first message. Paths are compared after links and ".." are resolved, so two spellings of one
 * file are caught. Frame files are judged by the names the pattern gives, since they need not
 * exist yet.
 */
#include "hosts/recorder/output_checks.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <vector>

#include "hosts/output_file.h"
#include "hosts/recorder/decimal_time.h"
#include "pc/vga_timing.h"

namespace recorder {

namespace {

namespace fs = std::filesystem;

struct named_output {
    std::string option;   // as the user would recognise it: "--gif", "--png-at 3"
    std::string path;
};

// "-" is left out, as standard output is no file to compare. Each PNG request gets its own entry,
// named with its time, so that two --png-at with one path are reported too.
std::vector<named_output> file_outputs(const options& o) {
    std::vector<named_output> list;
    if (!o.gif.empty()) list.push_back({"--gif", o.gif});
    if (!o.y4m.empty() && o.y4m != "-") list.push_back({"--y4m", o.y4m});
    if (!o.timeline.empty() && o.timeline != "-") list.push_back({"--timeline", o.timeline});
    for (const png_request& png : o.pngs) list.push_back({"--png-at " + format_seconds_short(png.at), png.path});
    return list;
}

// The file a path names, links (even to a file not there yet) and ".."
// resolved as far as it exists.
std::string resolved(const std::string& path) {
    // Neither failure is reported: the path comes back as given, or absolute and tidied, and the
    // comparison goes on with that.
    std::error_code ec;
    const fs::path absolute = fs::absolute(hosts::follow_links(path), ec);
    if (ec) return path;
    const fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal().string() : canonical.string();
}

// /dev/null takes any number of outputs; nothing is kept there to lose.
bool is_null_device(const std::string& resolved_path) { return resolved_path == "/dev/null"; }

bool same_file(const std::string& a, const std::string& b) {
    const std::string ra = resolved(a), rb = resolved(b);
    if (is_null_device(ra)) return false;
    if (ra == rb) return true;
    // Different names may still be one file, as with hard links; device and inode number together
    // settle it. This needs both files to exist, hence the comparison of paths first.
    struct stat sa {}, sb {};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string parent_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

bool is_directory(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// True when `path` is one of the files --frames will write: a name in
// its folder whose number, written by the pattern, gives it back.
bool among_frames(const std::string& frames, const std::string& path) {
    const std::string first = frame_file_name(frames, 0);
    if (parent_of(first) != parent_of(frame_file_name(frames, 1))) return false;   // a %d in the folder's name
    if (resolved(parent_of(first)) != resolved(parent_of(path))) return false;
    const std::string name = fs::path(path).filename().string();
    // Tries the runs of digits in turn, as the name may hold other digits besides the frame's
    // number.
    for (size_t i = 0; i < name.size();) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j]))) ++j;
        // Longer runs are passed over, which keeps std::stoull from throwing on overflow.
        if (j - i <= 12) {
            const uint64_t n = std::stoull(name.substr(i, j - i));
            // Writing the number back settles the padding: where the pattern pads to four digits,
            // shot0012.png gives 12 and matches, while shot12.png gives 12 too but comes back as
            // shot0012.png.
            if (fs::path(frame_file_name(frames, n)).filename().string() == name) return true;
        }
        i = j;
    }
    return false;
}

std::string check_file_names(const options& o) {
    const std::vector<named_output> list = file_outputs(o);
    for (const named_output& out : list) {
        if (out.path.back() == '/' || is_directory(out.path))
            return out.option + ": '" + out.path + "' is a directory, not a file name";
    }
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (same_file(list[i].path, list[j].path))
                return list[i].option + " and " + list[j].option + " both name '" + list[j].path + "'";
    if (o.frames.empty()) return "";
    for (const named_output& out : list) {
        if (same_file(out.path, frames_directory(o.frames)))
            return out.option + ": '" + out.path + "' is the folder --frames writes into";
        if (among_frames(o.frames, out.path)) return out.option + ": '" + out.path + "' is one of the --frames files";
    }
    return "";
}

std::string check_frames_directory(const options& o) {
    if (o.frames.empty()) return "";
    const std::string folder = frames_directory(o.frames);
    if (is_directory(folder)) return "";
    struct stat s {};
    if (stat(folder.c_str(), &s) == 0) return "--frames: '" + folder + "' is not a directory";
    // The folder itself may be missing, but only that one level: for new/ the current directory
    // must exist, for a/b/ the folder a.
    if (!is_directory(parent_of(fs::path(folder).lexically_normal().string())))
        return "--frames: '" + folder + "' is not a directory, and the folder to make it in does not exist";
    return "";
}

// The run ends with the frame that --to falls in (or ends at); a PNG at
// a time after that frame is complete would never be taken.
std::string check_png_times(const options& o) {
    if (!o.to) return "";
    // Taking 1 ps off makes a --to that falls exactly on a frame's start choose the frame before,
    // which ends there. A PNG asked for at the very moment that frame is complete is still
    // accepted.
    const pc::picoseconds last_complete = pc::frame_drawn(pc::frame_at(*o.to - 1));
    for (const png_request& png : o.pngs)
        if (png.at > last_complete)
            return "--png-at " + format_seconds_short(png.at) + ": the run ends at --to " +
                   format_seconds_short(*o.to) + ", and its last frame is complete at " + format_seconds_short(last_complete) + " s";
    return "";
}

}  // namespace

std::string frames_directory(const std::string& frames) {
    const std::string first = frame_file_name(frames, 0);
    const fs::path folder = fs::path(first).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string check_standard_output(const options& o, bool is_terminal) {
    if (o.y4m == "-" && is_terminal)
        return "--y4m -: standard output is a terminal; send the video into a program "
               "(vorlanmere-record --y4m - | ffmpeg -i - advert.mp4) or give a file name";
    return "";
}

std::string check_outputs(const options& o) {
    // All three checks run before the loop looks at a result; their order in the list decides
    // which message the user sees.
    for (std::string error : {check_file_names(o), check_frames_directory(o), check_png_times(o)})
        if (!error.empty()) return error;
    return "";
}

}  // namespace recorder
