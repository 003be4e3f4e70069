/*
 * Finds a template by the running program's own location rather than the current directory, trying
 * two folders in a fixed order.
 */
#include "kit/templates.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace kit {

namespace {

namespace fs = std::filesystem;

// The folder of the running kit, links followed, as the system knows it.
fs::path kit_folder() {
    // An empty path stands for failure, which find_template turns into its message.
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

}  // namespace

std::string find_template(const std::string& name, std::string& error) {
    const fs::path here = kit_folder();
    if (here.empty()) {
        error = "cannot find the kit's own folder (/proc/self/exe), where its templates are";
        return "";
    }
    // VORLANMERE_INSTALLED_TEMPLATES: share/vorlanmere as seen from bin/.
    const fs::path places[] = {here / "templates", here / VORLANMERE_INSTALLED_TEMPLATES};
    // The templates folder beside the kit wins when both places hold the file.
    for (const fs::path& folder : places) {
        std::error_code ignored;
        const fs::path file = (folder / name).lexically_normal();
        // On an error is_regular_file returns false, so an unreadable place counts as a miss and
        // the next is tried.
        if (fs::is_regular_file(file, ignored)) return file.string();
    }
    error = "cannot find " + name + ", which the kit builds from: it is in neither " +
            places[0].lexically_normal().string() + " nor " + places[1].lexically_normal().string() +
            " (install the kit with its templates, or build the project's web page)";
    return "";
}

}  // namespace kit
