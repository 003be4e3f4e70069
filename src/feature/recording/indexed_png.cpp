#include "feature/recording/indexed_png.h"

#include "base/output_file.h"
#include "feature/capture/frame_png.h"

namespace recorder {

bool write_indexed_png(const std::string& path, const capture::indexed_frame& frame, capture::scaler& scale, std::string& error) {
    // A held file (held_files.h): written under its name, whole or not
    // at all with the rest of the run.
    base::output_file file;
    if (!file.open_held(path, error)) return false;
    std::string reason;
    if (!capture::write_frame_png(file.stream(), frame, scale, reason)) {
        error = path + ": " + reason;
        return false;
    }
    return file.commit(error);
}

}  // namespace recorder
