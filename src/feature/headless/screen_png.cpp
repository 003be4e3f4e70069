/*
 * Hands a screen image's size and pixels to the PNG writer; the shorter overload drops the error
 * text and keeps only success or failure.
 */
#include "feature/headless/screen_png.h"

#include "base/png_file.h"

namespace headless {

bool write_png(const std::string& path, const pc::screen_image& image, std::string& error) {
    return png_file::write_rgb(path, image.width, image.height, image.pixels.data(), error);
}

bool write_png(const std::string& path, const pc::screen_image& image) {
    std::string error;
    return write_png(path, image, error);
}

}  // namespace headless
