/*
 * Decides whether the kit may write to a path by judging it twice, once as it is named and once
 * with its symbolic links followed. One check is for a single file about to be written, the other
 * for a folder that is to receive files; both compare the two forms with lies_in. Neither writes
 * or removes anything: the caller gets a yes or a reason, and must ask before it writes.
 */
#include "kit/folder_output.h"

#include <sys/stat.h>

#include <filesystem>

#include "base/output_file.h"

namespace fs = std::filesystem;

namespace kit {

namespace {

// Whether `inner` lies in `folder`, both absolute and without . or ..
bool lies_in(const fs::path& inner, const fs::path& folder) {
    // Compared name by name, not as text, so /a/bc does not lie in /a/b; a folder counts as lying
    // in itself.
    auto f = folder.begin();
    auto i = inner.begin();
    for (; f != folder.end(); ++f, ++i)
        if (i == inner.end() || *i != *f) return false;
    return true;
}

// `path` absolute, without . or .., and without a trailing slash.
fs::path named_path(const std::string& path, std::error_code& failure) {
    fs::path named = fs::absolute(path, failure).lexically_normal();
    // A trailing slash leaves an empty last name, which lies_in would fail to match; the root has
    // no relative part and stays whole.
    if (named.has_relative_path() && named.filename().empty()) named = named.parent_path();
    return named;
}

}  // namespace

bool may_write_in_folder(const std::string& path, std::string& error, std::string_view again) {
    std::error_code failure;
    const fs::path given = fs::absolute(path, failure);
    const fs::path folder = fs::weakly_canonical(given.parent_path(), failure);
    const std::string target = base::follow_links(given.string());
    const fs::path resolved = fs::weakly_canonical(target, failure);
    if (failure) {
        error = failure.message();
        return false;
    }
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    // The parent is compared, so a link to a file deeper inside the folder passes too.
    if (!lies_in(resolved.parent_path(), folder)) {
        error = "a symbolic link to " + resolved.string() +
                ", outside the folder: the kit writes only inside the board's folder, so it is left as it is; "
                "remove the link (or put a copy of the file in its place) and " + std::string(again) + " again";
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        error = "not a regular file: remove it and " + std::string(again) + " again";
        return false;
    }
    return true;
}

bool keeps_inside(const std::string& inner, const std::string& folder, std::string& error, std::string_view again) {
    std::error_code failure;
    const fs::path named_outer = named_path(folder, failure);
    const fs::path named = named_path(inner, failure);
    const fs::path outer = fs::weakly_canonical(named_outer, failure);
    const fs::path resolved = fs::weakly_canonical(named, failure);
    if (failure) {
        error = inner + ": " + failure.message();
        return false;
    }
    // Refused only when the name is inside and the place is not.
    if (!lies_in(named, named_outer) || lies_in(resolved, outer)) return true;
    error = inner + ": a symbolic link to " + resolved.string() +
            ", outside the board's folder: the kit writes only inside it, so nothing was written there; remove "
            "the link (or name the folder to write into with -o DIR) and " + std::string(again) + " again";
    return false;
}

}  // namespace kit
