/*
 * Guards the hidden folder of a running recorder and clears away those of dead ones. Both halves
 * rest on the folder's flock and the mark inside it: lock_hidden_folder takes the lock before it
 * writes the mark, so a sweep that gets the lock and finds the mark knows the owner is gone.
 * sweep_leftovers picks folders by name, and sweep_one keeps the lock while it inspects and
 * empties one.
 */
#include "feature/recording/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

namespace recorder {

namespace {

constexpr std::string_view prefix = ".vorlanmere-record-";
constexpr time_t unmarked_age = 24 * 60 * 60;   // seconds

// mkdtemp's six characters after the prefix.
bool is_hidden_folder_name(std::string_view name) {
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The folder's entries from the start (a duplicated descriptor shares
// its place in the folder with the one it was made from).
DIR* entries_of(int folder) {
    // closedir later closes only the duplicate: the lock belongs to the open folder both
    // descriptors share and lasts until the caller closes its own. Without the rewind,
    // remove_files would start where look_inside stopped, at the end.
    DIR* d = fdopendir(dup(folder));
    if (d) rewinddir(d);
    return d;
}

struct contents {
    bool only_files = true;
    bool marked = false;
    bool commit_under_way = false;
    time_t newest = 0;   // the latest change to the folder or a file in it
};

contents look_inside(int folder, const struct stat& own) {
    contents c;
    c.newest = own.st_mtime;
    DIR* d = entries_of(folder);
    // A folder that cannot be read counts as holding more than files, so it is not emptied.
    if (!d) return (c.only_files = false), c;
    while (const dirent* e = readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat s {};
        // A link is judged as itself, not by its target, so it too keeps the folder from being
        // removed.
        if (fstatat(folder, e->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(s.st_mode)) {
            c.only_files = false;
            continue;
        }
        if (name == locked_mark) c.marked = true;
        if (name.substr(0, 7) == ".older-" || name.substr(0, 9) == ".retired-") c.commit_under_way = true;
        if (s.st_mtime > c.newest) c.newest = s.st_mtime;
    }
    closedir(d);
    return c;
}

bool remove_files(int folder) {
    DIR* d = entries_of(folder);
    if (!d) return false;
    bool ok = true;
    while (const dirent* e = readdir(d)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != ".." && unlinkat(folder, e->d_name, 0) != 0) ok = false;
    }
    closedir(d);
    return ok;
}

// One hidden folder of `folder`: removed when provably a dead run's.
void sweep_one(const std::string& folder, const std::string& name, std::vector<std::string>& said) {
    const std::string path = folder + "/" + name;
    struct stat s {};
    if (lstat(path.c_str(), &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != geteuid()) return;
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    // A recorder still running holds the lock: its folder is left alone.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            said.push_back(path + ": left by a recorder that did not finish, but it cannot be locked to make sure (" +
                           std::strerror(errno) + "); left as it is");
        close(fd);
        return;
    }
    const contents c = look_inside(fd, s);
    // An unmarked folder may be a new one whose owner has not locked it yet, so a free lock proves
    // nothing there and age decides: a last change 86,400 seconds ago is still spared, 86,401 is
    // not.
    const bool dead = c.marked || std::time(nullptr) - c.newest > unmarked_age;
    if (!dead) {
        close(fd);
        return;
    }
    if (!c.only_files || c.commit_under_way) {
        said.push_back(path + ": left by a recorder that was stopped" +
                       (c.commit_under_way ? std::string(" while putting its files in place; older files may be in it")
                                           : std::string(", but it holds more than files")) + "; left as it is");
        close(fd);
        return;
    }
    // The lock is held until fd closes, after both steps. rmdir takes only an empty folder, so a
    // file that could not be removed leaves it standing, and nothing is said.
    if (remove_files(fd) && rmdir(path.c_str()) == 0)
        said.push_back("removed " + path + ", left by a recorder that was stopped before it had finished");
    close(fd);
}

}  // namespace

int lock_hidden_folder(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A sweeping run may hold the lock for a moment: wait for it.
    if (fd < 0 || flock(fd, LOCK_EX) != 0) {
        error = path + ": " + std::strerror(errno);
        if (fd >= 0) close(fd);
        return -1;
    }
    // O_EXCL makes a mark already there an error. Closing the mark does not touch the lock, which
    // hangs on fd.
    const int mark = openat(fd, locked_mark, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (mark < 0) {
        error = path + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    close(mark);
    return fd;
}

void sweep_leftovers(const std::string& folder, std::vector<std::string>& said) {
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    // The names are gathered first, so that no folder is removed while the listing is still being
    // read.
    std::vector<std::string> names;
    while (const dirent* e = readdir(d))
        if (is_hidden_folder_name(e->d_name)) names.push_back(e->d_name);
    closedir(d);
    for (const std::string& name : names) sweep_one(folder, name, said);
}

}  // namespace recorder
