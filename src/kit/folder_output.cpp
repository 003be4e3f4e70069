#include "kit/folder_output.h"

#include <sys/stat.h>

#include <filesystem>

#include "base/output_file.h"

namespace fs = std::filesystem;

namespace kit {

namespace {

// Whether `inner` lies in `folder`, both absolute and without . or ..
bool lies_in(const fs::path& inner, const fs::path& folder) {
    auto f = folder.begin();
    auto i = inner.begin();
    for (; f != folder.end(); ++f, ++i)
        if (i == inner.end() || *i != *f) return false;
    return true;
}

}  // namespace

bool may_write_in_folder(const std::string& path, std::string& error) {
    std::error_code failure;
    const fs::path given = fs::absolute(path, failure);
    const fs::path folder = fs::weakly_canonical(given.parent_path(), failure);
    const std::string target = hosts::follow_links(given.string());
    const fs::path resolved = fs::weakly_canonical(target, failure);
    if (failure) {
        error = failure.message();
        return false;
    }
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    if (!lies_in(resolved.parent_path(), folder)) {
        error = "a symbolic link to " + resolved.string() +
                ", outside the folder: the kit writes only inside the board's folder, so it is left as it is; "
                "remove the link (or put a copy of the file in its place) and import again";
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        error = "not a regular file: remove it and import again";
        return false;
    }
    return true;
}

}  // namespace kit
