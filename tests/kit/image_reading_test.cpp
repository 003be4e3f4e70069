// Images as cameras and editors store them, read as every viewer shows
// them: turned upright as their EXIF orientation says, CMYK converted
// (Adobe's inverted form and the plain one), transparency laid on black.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "kit/image_file.h"
#include "../image_files.h"
#include "../kit_files.h"

namespace {

constexpr int upright_width = 48, upright_height = 32;

// Gradients, and quadrants that differ, so that any wrong turn or mirror
// is far from the right one.
void upright_colour(int x, int y, uint8_t* rgb) {
    const bool quadrant = (x < upright_width / 2) != (y < upright_height / 2);
    rgb[0] = static_cast<uint8_t>(x * 5);
    rgb[1] = static_cast<uint8_t>(y * 7);
    rgb[2] = quadrant ? 200 : 30;
}

std::string work_file(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(KIT_WORK_DIR) / "images";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The largest difference of one component, and the mean over all.
void compare(const kit::rgb_image& got, const std::function<void(int, int, uint8_t*)>& want, int& largest,
             double& mean) {
    largest = 0;
    long total = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            uint8_t w[3];
            want(x, y, w);
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(got.pixels[(static_cast<size_t>(y) * got.width + x) * 3 + c] - w[c]);
                largest = std::max(largest, d);
                total += d;
            }
        }
    mean = static_cast<double>(total) / (3.0 * got.width * got.height);
}

// Where stored pixel (sx, sy) shows, from the EXIF names of the eight
// orientations: which side of the picture as shown the stored first row
// runs along, and which the stored first column runs along.
void shown_place(int orientation, int sx, int sy, int& x, int& y) {
    const int w = upright_width, h = upright_height;
    x = sx, y = sy;
    switch (orientation) {
        case 1: break;                                  // top, left
        case 2: x = w - 1 - sx, y = sy; break;          // top, right
        case 3: x = w - 1 - sx, y = h - 1 - sy; break;  // bottom, right
        case 4: x = sx, y = h - 1 - sy; break;          // bottom, left
        case 5: x = sy, y = sx; break;                  // left, top
        case 6: x = w - 1 - sy, y = sx; break;          // right, top
        case 7: x = w - 1 - sy, y = h - 1 - sx; break;  // right, bottom
        case 8: x = sy, y = h - 1 - sx; break;          // left, bottom
    }
}

struct orientation_case {
    int n;
};

void PrintTo(const orientation_case& c, std::ostream* out) { *out << "orientation " << c.n; }

class orientation : public testing::TestWithParam<orientation_case> {};

TEST_P(orientation, the_stored_picture_is_turned_upright) {
    const int n = GetParam().n;
    const bool across = n >= 5;
    const int stored_width = across ? upright_height : upright_width;
    const int stored_height = across ? upright_width : upright_height;
    std::vector<uint8_t> stored(static_cast<size_t>(stored_width) * stored_height * 3);
    for (int sy = 0; sy < stored_height; ++sy)
        for (int sx = 0; sx < stored_width; ++sx) {
            int x, y;
            shown_place(n, sx, sy, x, y);
            upright_colour(x, y, &stored[(static_cast<size_t>(sy) * stored_width + sx) * 3]);
        }
    kit_test::jpeg_options options;
    options.orientation = n;
    const std::string path = work_file("orientation-" + std::to_string(n) + ".jpg");
    kit_test::write_bytes(path, kit_test::jpeg_bytes(stored_width, stored_height, stored, options));
    kit::rgb_image image;
    kit::image_facts facts;
    std::string error;
    ASSERT_TRUE(kit::read_image(path, image, facts, error)) << error;
    EXPECT_EQ(facts.orientation, n);
    ASSERT_EQ(image.width, upright_width);
    ASSERT_EQ(image.height, upright_height);
    int largest;
    double mean;
    compare(image, upright_colour, largest, mean);
    EXPECT_LT(mean, 2.0);
    EXPECT_LT(largest, 24);
}

const orientation_case orientations[] = {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}};

INSTANTIATE_TEST_SUITE_P(exif, orientation, testing::ValuesIn(orientations),
                         [](const testing::TestParamInfo<orientation_case>& p) {
                             return "orientation_" + std::to_string(p.param.n);
                         });

// CMYK that gives back the RGB original: no more ink than needed, black
// for the shared part.
void cmyk_of(const uint8_t* rgb, uint8_t* cmyk, bool inverted) {
    const int most = std::max({rgb[0], rgb[1], rgb[2]});
    uint8_t ink[4];
    for (int c = 0; c < 3; ++c) ink[c] = static_cast<uint8_t>(most ? 255 - (rgb[c] * 255 + most / 2) / most : 0);
    ink[3] = static_cast<uint8_t>(255 - most);
    for (int c = 0; c < 4; ++c) cmyk[c] = inverted ? static_cast<uint8_t>(255 - ink[c]) : ink[c];
}

struct cmyk_case {
    const char* name;
    J_COLOR_SPACE stored;
    bool adobe;  // Adobe's marker, and its inverted values
};

void PrintTo(const cmyk_case& c, std::ostream* out) { *out << c.name; }

class cmyk : public testing::TestWithParam<cmyk_case> {};

TEST_P(cmyk, is_converted_to_its_rgb_original) {
    const cmyk_case& c = GetParam();
    const int w = 32, h = 32;
    const auto original = [](int x, int y, uint8_t* rgb) {
        rgb[0] = static_cast<uint8_t>(x * 8), rgb[1] = static_cast<uint8_t>(y * 8);
        rgb[2] = static_cast<uint8_t>(255 - x * 4 - y * 3);
    };
    std::vector<uint8_t> pixels(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t rgb[3];
            original(x, y, rgb);
            cmyk_of(rgb, &pixels[(y * w + x) * 4], c.adobe);
        }
    kit_test::jpeg_options options;
    options.stored = c.stored;
    options.adobe_marker = c.adobe;
    const std::string path = work_file(std::string("cmyk-") + c.name + ".jpg");
    kit_test::write_bytes(path, kit_test::jpeg_bytes(w, h, pixels, options));
    kit::rgb_image image;
    kit::image_facts facts;
    std::string error;
    ASSERT_TRUE(kit::read_image(path, image, facts, error)) << error;
    EXPECT_TRUE(facts.cmyk);
    ASSERT_EQ(image.width, w);
    int largest;
    double mean;
    compare(image, original, largest, mean);
    EXPECT_LT(mean, 3.0);
    EXPECT_LT(largest, 32);
}

const cmyk_case cmyk_cases[] = {
    {"plain", JCS_CMYK, false},
    {"adobe_inverted", JCS_CMYK, true},
    {"adobe_inverted_ycck", JCS_YCCK, true},
};

INSTANTIATE_TEST_SUITE_P(jpeg, cmyk, testing::ValuesIn(cmyk_cases),
                         [](const testing::TestParamInfo<cmyk_case>& p) { return std::string(p.param.name); });

TEST(transparency, is_laid_over_black_and_told) {
    const std::string path = work_file("alpha.png");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 2, png.height = 1, png.format = PNG_FORMAT_RGBA;
    const uint8_t pixels[8] = {200, 100, 50, 255, 200, 100, 50, 0};
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, pixels, 0, nullptr));
    kit::rgb_image image;
    kit::image_facts facts;
    std::string error;
    ASSERT_TRUE(kit::read_image(path, image, facts, error)) << error;
    EXPECT_TRUE(facts.flattened);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{200, 100, 50, 0, 0, 0}));
}

}  // namespace
