/*
 * Hands out names in hidden folders for output files and moves the files to their final names only
 * at commit, so that a failed run can be discarded. place_for gives the name to write to and notes
 * the pair in files_; commit renames each pair, while discard deletes the files and the
 * directories made for them.
 */
#include "hosts/recorder/held_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "hosts/recorder/output_file.h"

namespace recorder {

namespace {

std::string folder_of(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as out.gif has no parent path; it belongs to the current folder.
    return folder.empty() ? "." : folder;
}

std::string name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool written_in_place(const std::string& path) {
    struct stat s {};
    // True for something that exists and is neither a regular file nor a directory, such as a pipe
    // or /dev/null: a rename would replace it instead of writing to it.
    return lstat(path.c_str(), &s) == 0 && !S_ISREG(s.st_mode) && !S_ISDIR(s.st_mode);
}

}  // namespace

bool held_files::make_directory(const std::string& path, std::string& error) {
    if (mkdir(path.c_str(), 0777) != 0) {
        error = system_error(path);
        return false;
    }
    made_.push_back(path);
    return true;
}

std::string held_files::hidden_folder_for(const std::string& folder, std::string& error) {
    const auto found = hidden_folders_.find(folder);
    if (found != hidden_folders_.end()) return found->second;
    // The hidden folder lies inside the target's own folder so that the later rename stays on one
    // file system, as rename requires.
    std::string name = folder + "/.vorlanmere-record-XXXXXX";
    if (!mkdtemp(name.data())) {
        error = system_error(folder);
        return "";
    }
    hidden_folders_.emplace(folder, name);
    return name;
}

std::string held_files::place_for(const std::string& path, std::string& error) {
    const std::string target = follow_links(path);
    if (written_in_place(target)) return target;
    const std::string hidden = hidden_folder_for(folder_of(target), error);
    if (hidden.empty()) return "";
    const std::string now = hidden + "/" + name_of(target);
    files_.push_back({now, target});
    return now;
}

bool held_files::prepare(const std::string& path, std::string& error) {
    const std::string target = follow_links(path);
    return written_in_place(target) || !hidden_folder_for(folder_of(target), error).empty();
}

bool held_files::commit(std::string& error) {
    for (const held& h : files_) {
        // On failure the lists are kept, so discard can still remove the files not yet moved.
        if (std::rename(h.now.c_str(), h.final.c_str()) != 0) {
            error = system_error(h.final);
            return false;
        }
    }
    files_.clear();
    for (const auto& [folder, hidden] : hidden_folders_) rmdir(hidden.c_str());
    hidden_folders_.clear();
    made_.clear();
    return true;
}

void held_files::discard() {
    for (const held& h : files_) std::remove(h.now.c_str());
    files_.clear();
    for (const auto& [folder, hidden] : hidden_folders_) rmdir(hidden.c_str());
    hidden_folders_.clear();
    // Newest first, because rmdir takes only empty directories: a/b must go before a.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) rmdir(it->c_str());
    made_.clear();
}

std::string as_told_of(std::string error, const std::string& held_name, const std::string& path) {
    if (error.compare(0, held_name.size(), held_name) == 0) error.replace(0, held_name.size(), path);
    return error;
}

}  // namespace recorder
