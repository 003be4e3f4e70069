/*
 * Splits a --frames value into a folder, the text before the number and the text after it, then
 * builds file names from those pieces and reads frame numbers back out of names. The check and the
 * constructor share one scan for conversions, so they agree on what counts as a pattern. A value
 * without a conversion is taken as a folder and gets the frame- names.
 */
#include "feature/recording/frames_pattern.h"

#include <filesystem>

namespace recorder {

namespace {

struct conversion {
    size_t start = 0, end = 0;   // the conversion's text, from % to d
    int width = 0;
    bool zeros = false;
};

// The printf conversions of a pattern; false when one of them is not a
// plain %d, %0d, %Nd or %0Nd with N of one or two digits.
bool find_conversions(std::string_view pattern, conversion& found, int& count) {
    count = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        conversion c{i};
        size_t j = i + 1;
        if (j < pattern.size() && pattern[j] == '0') c.zeros = true, ++j;
        const size_t digits = j;
        // Two digits at most: in %123d the 3 is left where the d must stand, so the pattern is
        // refused.
        while (j < pattern.size() && j - digits < 2 && pattern[j] >= '0' && pattern[j] <= '9')
            c.width = c.width * 10 + (pattern[j++] - '0');
        if (j >= pattern.size() || pattern[j] != 'd') return false;
        c.end = j + 1;
        found = c;
        ++count;
        i = j;
    }
    return true;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}

}  // namespace

std::string frames_pattern_error(const std::string& frames) {
    conversion c;
    int count = 0;
    if (!find_conversions(frames, c, count) || count > 1)
        return "--frames: '" + frames + "' must hold one %d (such as %06d) or name a directory";
    // A slash after the conversion puts the number in a folder's name: run%d/a.png is refused,
    // shots/%04d.png passes.
    if (count == 1 && frames.find('/', c.end) == std::string::npos) return "";
    if (count == 1)
        return "--frames: '" + frames + "': the %d belongs in the file's name, not its folder's (such as shots/%04d.png)";
    return "";
}

frame_names::frame_names(const std::string& frames) {
    conversion c;
    int count = 0;
    if (find_conversions(frames, c, count) && count == 1) {
        // In shots/%04d.png the conversion starts at 6 and the slash is at 5, giving folder
        // shots/, nothing before the number and .png after it. The split comes before the
        // unescaping because c's positions count the text as given.
        const size_t slash = frames.rfind('/', c.start);
        const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
        folder_part_ = unescaped(std::string_view(frames).substr(0, name_start));
        before_ = unescaped(std::string_view(frames).substr(name_start, c.start - name_start));
        after_ = unescaped(std::string_view(frames).substr(c.end));
        width_ = c.width;
        pad_ = c.zeros ? '0' : ' ';
        return;
    }
    folder_part_ = frames + (!frames.empty() && frames.back() == '/' ? "" : "/");
    before_ = "frame-";
    after_ = ".png";
    width_ = 6;
}

std::string frame_names::file_name(uint64_t n) const {
    const std::string digits = std::to_string(n);
    // The width is a minimum: with %04d frame 7 becomes 0007, and frame 12345 keeps all five
    // digits.
    const size_t padding = digits.size() < static_cast<size_t>(width_) ? static_cast<size_t>(width_) - digits.size() : 0;
    return before_ + std::string(padding, pad_) + digits + after_;
}

std::string frame_names::path(uint64_t n) const { return folder_part_ + file_name(n); }

std::string frame_names::folder() const {
    const std::filesystem::path parent = std::filesystem::path(path(0)).parent_path();
    return parent.empty() ? "." : parent.string();
}

std::optional<uint64_t> frame_names::number_of(std::string_view name) const {
    // At least one character must remain between the two ends, which also keeps them from
    // overlapping in a short name.
    if (name.size() <= before_.size() + after_.size() || name.substr(0, before_.size()) != before_ ||
        name.substr(name.size() - after_.size()) != after_)
        return std::nullopt;
    const std::string_view middle = name.substr(before_.size(), name.size() - before_.size() - after_.size());
    // Past the padding, 19 digits always fit the number; a frame has far fewer.
    size_t first_digit = middle.find_first_not_of(pad_);
    // A middle of zero padding alone, such as 0000, keeps its last 0 as the digit and reads as
    // frame 0.
    if (first_digit == std::string_view::npos) first_digit = middle.size() - 1;
    if (middle.size() - first_digit > 19) return std::nullopt;
    uint64_t n = 0;
    for (const char d : middle.substr(first_digit)) {
        if (d < '0' || d > '9') return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(d - '0');
    }
    // Building the name again settles the width: for %04d, 00012 reads as 12 but would be written
    // 0012, so it is refused.
    if (file_name(n) != name) return std::nullopt;
    return n;
}

std::string frame_file_name(const std::string& frames, uint64_t n) { return frame_names(frames).path(n); }

}  // namespace recorder
