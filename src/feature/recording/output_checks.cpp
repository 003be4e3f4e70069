#include "feature/recording/output_checks.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/output_file.h"
#include "feature/recording/decimal_time.h"
#include "feature/recording/frames_pattern.h"
#include "feature/recording/key_names.h"
#include "pc/vga_timing.h"

namespace recorder {

namespace {

namespace fs = std::filesystem;

struct named_output {
    std::string option;   // as the user would recognise it: "--gif", "--png-at 3"
    std::string path;
};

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
    std::error_code ec;
    const fs::path absolute = fs::absolute(base::follow_links(path), ec);
    if (ec) return path;
    const fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal().string() : canonical.string();
}

// /dev/null takes any number of outputs; nothing is kept there to lose.
bool is_null_device(const std::string& resolved_path) { return resolved_path == "/dev/null"; }

std::string parent_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// An output with the file it names: the name with links and ".." resolved,
// and the file's identity where it exists (a second hard link to it).
struct named_file {
    const named_output* output;
    std::string resolved;
};

// Each output's name is resolved once and looked up among those before
// it, so that many outputs cost no more than their number.
std::string check_no_two_alike(const std::vector<named_output>& list, std::vector<named_file>& files) {
    std::unordered_map<std::string, const named_output*> by_name;
    std::map<std::pair<dev_t, ino_t>, const named_output*> by_identity;
    for (const named_output& out : list) {
        files.push_back({&out, resolved(out.path)});
        if (is_null_device(files.back().resolved)) continue;
        const named_output* before = nullptr;
        if (const auto [at, fresh] = by_name.emplace(files.back().resolved, &out); !fresh) before = at->second;
        struct stat s {};
        if (!before && stat(out.path.c_str(), &s) == 0)
            if (const auto [at, fresh] = by_identity.emplace(std::pair{s.st_dev, s.st_ino}, &out); !fresh)
                before = at->second;
        if (before) return before->option + " and " + out.option + " both name '" + out.path + "'";
    }
    return "";
}

// The outputs against the files --frames writes: none may be its folder
// or one of its frames, links resolved.
std::string check_not_among_frames(const std::string& frames, const std::vector<named_file>& files) {
    const frame_names names(frames);
    const std::string folder = resolved(names.folder());
    struct stat folder_stat {};
    const bool folder_exists = stat(names.folder().c_str(), &folder_stat) == 0;
    for (const named_file& f : files) {
        const named_output& out = *f.output;
        struct stat s {};
        const bool is_folder = f.resolved == folder || (folder_exists && stat(out.path.c_str(), &s) == 0 &&
                                                        s.st_dev == folder_stat.st_dev && s.st_ino == folder_stat.st_ino);
        if (is_folder) return out.option + ": '" + out.path + "' is the folder --frames writes into";
        if (parent_of(f.resolved) == folder && names.number_of(fs::path(f.resolved).filename().string()))
            return out.option + ": '" + out.path + "' is one of the --frames files";
    }
    return "";
}

std::string check_file_names(const options& o) {
    const std::vector<named_output> list = file_outputs(o);
    for (const named_output& out : list) {
        if (out.path.back() == '/' || base::is_directory(out.path))
            return out.option + ": '" + out.path + "' is a directory, not a file name";
    }
    std::vector<named_file> files;
    files.reserve(list.size());
    if (std::string error = check_no_two_alike(list, files); !error.empty()) return error;
    return o.frames.empty() ? "" : check_not_among_frames(o.frames, files);
}

std::string check_frames_directory(const options& o) {
    if (o.frames.empty()) return "";
    const std::string folder = frames_directory(o.frames);
    if (base::is_directory(folder)) return "";
    struct stat s {};
    if (stat(folder.c_str(), &s) == 0) return "--frames: '" + folder + "' is not a directory";
    if (!base::is_directory(parent_of(fs::path(folder).lexically_normal().string())))
        return "--frames: '" + folder + "' is not a directory, and the folder to make it in does not exist";
    return "";
}

// The run ends with the frame that --to falls in (or ends at); a PNG at
// a time after that frame is complete would never be taken.
std::string check_png_times(const options& o) {
    if (!o.to) return "";
    const pc::picoseconds last_complete = pc::frame_drawn(pc::frame_at(*o.to - 1));
    for (const png_request& png : o.pngs)
        if (png.at > last_complete)
            return "--png-at " + format_seconds_short(png.at) + ": the run ends at --to " +
                   format_seconds_short(*o.to) + ", and its last frame is complete at " + format_seconds_short(last_complete) + " s";
    return "";
}

std::string check_key_times(const options& o) {
    if (!o.to) return "";
    for (const key_request& key : o.keys)
        if (key.at >= *o.to && asked_for(o, key))
            return "--key-at " + format_seconds_short(key.at) + ": the run ends at --to " + format_seconds_short(*o.to);
    return "";
}

}  // namespace

bool asked_for(const options& o, const key_request&) { return !o.default_key; }

std::string frames_directory(const std::string& frames) { return frame_names(frames).folder(); }

std::string check_standard_output(const options& o, bool is_terminal) {
    if (o.y4m == "-" && is_terminal)
        return "--y4m -: standard output is a terminal; send the video into a program "
               "(vorlanmere-record --y4m - | ffmpeg -i - advert.mp4) or give a file name";
    return "";
}

std::string check_outputs(const options& o) {
    if (!o.frames.empty())
        if (std::string error = frames_pattern_error(o.frames); !error.empty()) return error;
    for (std::string error : {check_file_names(o), check_frames_directory(o), check_png_times(o), check_key_times(o)})
        if (!error.empty()) return error;
    return "";
}

}  // namespace recorder
