/*
 * Prepares the files that tests work on: a fresh copy of a board's folder, texts read and written
 * byte for byte, and PNG pictures edited in place or drawn from a function. The picture helpers
 * throw when a file cannot be read or written, so a test stops there.
 */
#include "kit_files.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace kit_test {

std::string copy_of_vorlanmere(const std::string& name) {
    const fs::path folder = fs::path(KIT_WORK_DIR) / "folders" / name;
    // A copy left by an earlier run has to go first, since fs::copy without options fails on files
    // that exist.
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    fs::copy(fs::path(VORLANMERE_SOURCE_DIR) / "assets/boards/vorlanmere", folder);
    return folder.string();
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void edit_picture(const std::string& folder, const std::function<void(png_file::indexed_image&)>& edit) {
    png_file::indexed_image picture;
    std::string error;
    if (!png_file::read_indexed(folder + "/picture.png", picture, error)) throw std::runtime_error(error);
    // The edit works in memory, and the file is rewritten only after it returns.
    edit(picture);
    if (!png_file::write_indexed(folder + "/picture.png", picture, error)) throw std::runtime_error(error);
}

void write_rgb_png(const std::string& path, int width, int height, const std::function<unsigned(int, int)>& colour) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A colour is 0xRRGGBB: 0xFF8000 gives the bytes 255, 128 and 0.
            const unsigned c = colour(x, y);
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = static_cast<unsigned char>(c >> 16), p[1] = static_cast<unsigned char>(c >> 8),
            p[2] = static_cast<unsigned char>(c);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace kit_test
