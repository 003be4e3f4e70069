// The files --frames writes: DIR/frame-000000.png and on for a folder,
// or the names a pattern with one printf conversion gives, %d with an
// optional 0 flag and a width of up to 99 (shots/%04d.png).
//
// The number belongs in the file's name, never in its folder's, so that
// all frames go into one folder; "%%" stands for a % of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace recorder {

// Empty when `frames` names a folder or is a pattern as above; else
// what is wrong with it.
std::string frames_pattern_error(const std::string& frames);

// The names of the frames: `frames` must have passed the check.
class frame_names {
public:
    explicit frame_names(const std::string& frames);

    // The file of frame `n`, its folder included as the pattern gave it.
    std::string path(uint64_t n) const;
    // The folder the frames go into ("." for the current one).
    std::string folder() const;
    // The frame whose file name (without its folder) is `name`, when the
    // pattern names it: "f7.png" is frame 7 for f%d.png, none for f%03d.png.
    std::optional<uint64_t> number_of(std::string_view name) const;

private:
    std::string file_name(uint64_t n) const;

    std::string folder_part_;   // up to and with the last '/', as given
    std::string before_, after_;
    int width_ = 0;
    char pad_ = '0';
};

// frame_names(frames).path(n).
std::string frame_file_name(const std::string& frames, uint64_t n);

}  // namespace recorder
