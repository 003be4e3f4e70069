/*
 * Collects messages in the order they come and turns them into text. A file registered beforehand
 * has its messages counted as they are added; once its share is full, further ones leave only a
 * number and the worst severity, which the text shows as one extra line.
 */
#include "report.h"

namespace board {

namespace {

constexpr int screenful = 20;

const char* level_name(severity level) {
    return level == severity::error ? "error" : level == severity::warning ? "warning" : "note";
}

// A longer place must go on with a colon, so banner.txt takes in banner.txt:3:14 but not
// banner.txt2.
bool in_file(const std::string& where, const std::string& file) {
    return where.compare(0, file.size(), file) == 0 && (where.size() == file.size() || where[file.size()] == ':');
}

// 499990 as "499 990", as the count of left-out messages is read.
std::string grouped(long n) {
    std::string digits = std::to_string(n);
    // Works from the right, so an inserted space does not shift the places still to come: 1234567
    // becomes 1234 567, then 1 234 567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), " ");
    return digits;
}

}  // namespace

void report::add(severity level, std::string where, std::string text) {
    for (kept_file& f : kept_) {
        if (!in_file(where, f.name)) continue;
        if (f.kept == screenful) {
            ++f.left_out;
            // Severities run from error to note, so the smaller value is the worse.
            if (level < f.worst) f.worst = level;
            return;
        }
        ++f.kept;
        f.last = messages_.size();
        break;
    }
    messages_.push_back({level, std::move(where), std::move(text)});
}

void report::error(std::string where, std::string text) { add(severity::error, std::move(where), std::move(text)); }

void report::warning(std::string where, std::string text) {
    add(severity::warning, std::move(where), std::move(text));
}

void report::note(std::string where, std::string text) { add(severity::note, std::move(where), std::move(text)); }

// A second call for the same file keeps its counts; messages added before the first call are not
// counted.
void report::keep_to_a_screenful(const std::string& file) {
    for (const kept_file& f : kept_)
        if (f.name == file) return;
    kept_.push_back({file});
}

bool report::has_errors() const {
    for (const message& m : messages_)
        if (m.level == severity::error) return true;
    return false;
}

void report::print(FILE* out) const { std::fputs(lines().c_str(), out); }

std::string report::lines() const {
    std::string text;
    const auto line = [&](const std::string& where, severity level, const std::string& what) {
        text += where + ": " + level_name(level) + ": " + what + "\n";
    };
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        const message& m = messages_[i];
        line(m.where, m.level, m.text);
        // The count follows the file's last kept message, even when messages about other files
        // come later: 25 messages give 20 lines and then "and 5 more like it".
        for (const kept_file& f : kept_)
            if (f.left_out > 0 && f.last == i) line(f.name, f.worst, "and " + grouped(f.left_out) + " more like it");
    }
    return text;
}

std::string text_place(const std::string& file, int line, int column) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace board
