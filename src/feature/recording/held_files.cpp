/*
 * Gives each output a temporary name in a hidden folder beside its target, and on commit renames
 * them all into place, undoing the earlier moves if one fails. A caller may test a folder with
 * prepare, writes under the name place_for returns, then calls commit, and sweep_leftovers after
 * that. Discard removes whatever has not been committed; after a successful commit the lists are
 * empty, so the destructor's discard has nothing to do.
 */
#include "feature/recording/held_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "base/output_file.h"
#include "feature/recording/leftovers.h"

namespace recorder {

namespace {

std::string folder_of(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool is_file(const std::string& path) {
    struct stat s {};
    return lstat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

}  // namespace

bool held_files::make_directory(const std::string& path, std::string& error) {
    if (mkdir(path.c_str(), 0777) != 0) {
        error = base::system_error(path);
        return false;
    }
    // Recorded only when mkdir made it: a folder that already existed is an error here, so discard
    // never tries to remove one.
    made_.push_back(path);
    return true;
}

std::string held_files::hidden_folder_for(const std::string& path, std::string& error) {
    const std::string folder = folder_of(path);
    const auto found = hidden_folders_.find(folder);
    if (found != hidden_folders_.end()) return found->second.path;
    // Made inside the target's own folder because rename cannot cross file systems. mkdtemp fills
    // in the X's in place, so name is the real path afterwards.
    std::string name = folder + "/.vorlanmere-record-XXXXXX";
    if (!mkdtemp(name.data())) {
        error = base::system_error(path);
        return "";
    }
    const int lock = lock_hidden_folder(name, error);
    if (lock < 0) {
        rmdir(name.c_str());
        return "";
    }
    hidden_folders_.emplace(folder, hidden_folder{name, lock});
    return name;
}

void held_files::remove_hidden_folders() {
    for (const auto& [folder, hidden] : hidden_folders_) {
        // The mark has to go first, since rmdir takes only an empty folder; held files must be
        // moved or removed before this too. The lock is closed last, so it covers the folder until
        // it is gone.
        unlinkat(hidden.lock, locked_mark, 0);
        rmdir(hidden.path.c_str());
        close(hidden.lock);
    }
    hidden_folders_.clear();
}

std::vector<std::string> held_files::sweep_leftovers() const {
    std::vector<std::string> said;
    for (const std::string& folder : written_into_) recorder::sweep_leftovers(folder, said);
    return said;
}

bool held_files::prepare(const std::string& path, std::string& error) {
    // Links are followed so that the commit replaces the file a link points to and not the link
    // itself. The hidden folder made as a test here is kept for place_for to use.
    const std::string target = base::follow_links(path);
    return base::written_in_place(target) || !hidden_folder_for(target, error).empty();
}

std::string held_files::place_for(const std::string& path, std::string& error) {
    const std::string target = base::follow_links(path);
    if (base::written_in_place(target)) return target;
    const std::string hidden = hidden_folder_for(target, error);
    if (hidden.empty()) return "";
    const std::string now = hidden + "/" + name_of(target);
    files_.push_back({now, target, hidden, ""});
    return now;
}

// An older file of the name is linked aside first (where the file system
// has no links, it is simply replaced).
bool held_files::move_into_place(held& h, size_t n, std::string& error) {
    if (is_file(h.final)) {
        const std::string old = h.hidden + "/.older-" + std::to_string(n);
        // A second link, not a move, so the final name keeps its older file until the rename
        // replaces it in one step.
        if (link(h.final.c_str(), old.c_str()) == 0) h.old = old;
    }
    if (std::rename(h.now.c_str(), h.final.c_str()) == 0) return true;
    error = base::system_error(h.final);
    if (!h.old.empty()) std::remove(h.old.c_str());
    h.old.clear();
    return false;
}

void held_files::move_back(held& h) {
    // The new file must leave the name first; otherwise the older one would overwrite it and then
    // be moved into the hidden folder itself.
    std::rename(h.final.c_str(), h.now.c_str());
    if (!h.old.empty() && std::rename(h.old.c_str(), h.final.c_str()) == 0) h.old.clear();
}

bool held_files::retire(const std::string& path, std::string& error) {
    const std::string hidden = hidden_folder_for(path, error);
    if (hidden.empty()) return false;
    // Nothing on disk moves yet; the list's size numbers the names, so .retired-0 and .retired-1
    // cannot clash.
    retired_.push_back({path, hidden + "/.retired-" + std::to_string(retired_.size())});
    return true;
}

bool held_files::set_aside(retired& r, std::string& error) {
    if (std::rename(r.path.c_str(), r.aside.c_str()) == 0) return true;
    error = base::system_error(r.path);
    return false;
}

// Both arguments are counts of finished steps, undone last to first: if the move of files_[2]
// fails, moved is 2 and entries 1 and 0 go back. The failed step itself is not counted.
void held_files::undo_commit(size_t moved, size_t set_aside) {
    while (set_aside-- > 0) std::rename(retired_[set_aside].aside.c_str(), retired_[set_aside].path.c_str());
    while (moved-- > 0) move_back(files_[moved]);
}

bool held_files::commit(std::string& error) {
    for (size_t n = 0; n < files_.size(); ++n) {
        if (move_into_place(files_[n], n, error)) continue;
        undo_commit(n, 0);
        return false;
    }
    for (size_t n = 0; n < retired_.size(); ++n) {
        if (set_aside(retired_[n], error)) continue;
        undo_commit(files_.size(), n);
        return false;
    }
    // Every move has worked by now, so the older files are no longer needed for an undo.
    for (const held& h : files_)
        if (!h.old.empty()) std::remove(h.old.c_str());
    for (const retired& r : retired_) std::remove(r.aside.c_str());
    files_.clear();
    retired_.clear();
    written_into_.clear();
    // The folder names are copied out before remove_hidden_folders clears the map; sweep_leftovers
    // needs them later.
    for (const auto& [folder, hidden] : hidden_folders_) written_into_.push_back(folder);
    remove_hidden_folders();
    made_.clear();
    return true;
}

void held_files::discard() {
    for (const held& h : files_) {
        std::remove(h.now.c_str());
        if (!h.old.empty()) std::remove(h.old.c_str());
    }
    files_.clear();
    retired_.clear();
    remove_hidden_folders();
    // Newest first, so a folder made inside another goes before its parent; rmdir leaves one that
    // still holds something.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) rmdir(it->c_str());
    made_.clear();
}

std::string as_told_of(std::string error, const std::string& held_name, const std::string& path) {
    // Only a leading name is replaced: with held name h/a.gif and path a.gif, "h/a.gif: reason"
    // becomes "a.gif: reason".
    if (error.compare(0, held_name.size(), held_name) == 0) error.replace(0, held_name.size(), path);
    return error;
}

}  // namespace recorder
