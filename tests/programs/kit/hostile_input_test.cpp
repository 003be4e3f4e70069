// Files made to hurt the kit: headers that claim more pixels than memory
// holds, JPEGs that cost time without end, files that are no files, names
// that lead out of the board's folder. Each is refused with a message that
// says why, and leaves the folder as it was. The kit runs with its address
// space limited to 512 MB, so that a reader that allocates before it
// checks fails here instead of taking the machine's memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../image_files.h"
#include "../../kit_files.h"
#include "../../run_command.h"

namespace fs = std::filesystem;

namespace {

using test_support::ran;

// AddressSanitizer maps terabytes of shadow memory, which no address
// space limit leaves room for: a sanitizer build checks all but the limit.
ran run_bounded(const std::string& arguments) {
#ifdef VORLANMERE_SANITIZE
    const std::string limit;
#else
    // ulimit -v counts in units of 1024 bytes, so 524288 is 512 MB. The && keeps the kit from
    // running at all if the limit cannot be set.
    const std::string limit = "ulimit -v 524288 && ";
#endif
    // The limit is set in the shell and inherited by timeout and the kit. A kit that hangs is
    // stopped after 60 seconds, and timeout then ends with 124, which the test's demand for status
    // 1 turns into a failure. The arguments reach the shell as they are, so each case quotes its
    // own paths.
    return test_support::run_command(limit + "exec timeout 60 '" + std::string(KIT_PROGRAM) + "' " + arguments);
}

// Three bytes a pixel, with values that climb by about 7 from one pixel to the next and wrap at
// 256: 0, 2, 4, then 7, 9, 11. The cast comes first so that the product is worked out in size_t
// and not in int.
std::vector<uint8_t> grey_pixels(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 / 3);
    return pixels;
}

// A progressive JPEG sends its image in several scans, which is what the repeated-scan cases need.
std::string progressive_jpeg(int width, int height) {
    kit_test::jpeg_options options;
    options.progressive = true;
    return kit_test::jpeg_bytes(width, height, grey_pixels(width, height), options);
}

// One hostile file: `make` puts it in the folder (or beside it) and gives
// the kit's arguments.
struct hostile_case {
    // Names the test and the copied folder, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest asks of a parameter's name.
    const char* name;
    // Runs on a fresh copy of the board's folder, before the test takes its snapshot. An empty
    // result means that the case cannot be tried here, and the test is skipped.
    std::function<std::string(const std::string& folder)> make;
    const char* says;
};

std::string import_of(const std::string& image, const std::string& folder) {
    return "import '" + image + "' '" + folder + "/picture.png'";
}

// A file that belongs beside the folder is named by adding a suffix to the folder's path, so it
// does not count as left inside. The test clears those suffixes before each case: a new suffix has
// to be added to its list too.
const hostile_case hostile_cases[] = {
    {"png_claiming_100000_square_as_the_picture",
     [](const std::string& f) {
         kit_test::write_bytes(f + "/picture.png", kit_test::png_claiming(100000, 100000, 3));
         return "check '" + f + "'";
     },
     "is 100000 x 100000 pixels; the advert shows 320 x 200"},
    {"png_claiming_1000000_square_as_the_picture",
     [](const std::string& f) {
         kit_test::write_bytes(f + "/picture.png", kit_test::png_claiming(1000000, 1000000, 3));
         return "check '" + f + "'";
     },
     "is 1000000 x 1000000 pixels; the advert shows 320 x 200"},
    {"png_claiming_1000000_square_imported",
     [](const std::string& f) {
         kit_test::write_bytes(f + "-image.png", kit_test::png_claiming(1000000, 1000000, 2));
         return import_of(f + "-image.png", f);
     },
     "more than the 100 million the kit imports"},
    {"progressive_jpeg_claiming_30000_square",
     [](const std::string& f) {
         // The data is that of a 64 x 64 image and only the claimed size is large: 30000 x 30000
         // is 900 million pixels, nine times what the kit imports.
         kit_test::write_bytes(f + "-image.jpg", kit_test::with_size(progressive_jpeg(64, 64), 30000, 30000));
         return import_of(f + "-image.jpg", f);
     },
     "more than the 100 million the kit imports"},
    {"progressive_jpeg_of_10000_square_with_a_scan_repeated",
     [](const std::string& f) {
         // 10000 x 10000 is exactly 100 million pixels, which is not more than the limit, so the
         // size alone does not refuse it. The memory needed must then do so, and before the
         // thousand scans are counted, since that is the message expected.
         const std::string jpeg = kit_test::with_first_scan_repeated(progressive_jpeg(64, 64), 1000);
         kit_test::write_bytes(f + "-image.jpg", kit_test::with_size(jpeg, 10000, 10000));
         return import_of(f + "-image.jpg", f);
     },
     "more than 256 MB to decode"},
    {"jpeg_with_a_scan_repeated_1000_times",
     [](const std::string& f) {
         // The same repeated scan at its true 64 x 64, small enough in pixels and in memory, so
         // the number of scans is what refuses it.
         kit_test::write_bytes(f + "-image.jpg", kit_test::with_first_scan_repeated(progressive_jpeg(64, 64), 1000));
         return import_of(f + "-image.jpg", f);
     },
     "more than 100 scans"},
    {"jpeg_cut_short",
     [](const std::string& f) {
         const std::string jpeg = kit_test::jpeg_bytes(256, 256, grey_pixels(256, 256), {});
         kit_test::write_bytes(f + "-image.jpg", jpeg.substr(0, jpeg.size() / 3));
         return import_of(f + "-image.jpg", f);
     },
     "it was cut short"},
    {"fifo_as_the_image",
     [](const std::string& f) {
         // Opening a FIFO for reading blocks until something writes to it, and nothing here does.
         // The kit has to look at the kind of file first, or the 60 seconds run out.
         mkfifo((f + "-image.png").c_str(), 0600);
         return import_of(f + "-image.png", f);
     },
     "not a regular file but a FIFO"},
    {"fifo_as_the_picture",
     [](const std::string& f) {
         // The copy's own picture has to go first, as mkfifo does not replace a file.
         fs::remove(f + "/picture.png");
         mkfifo((f + "/picture.png").c_str(), 0600);
         return "check '" + f + "'";
     },
     "not a regular file but a FIFO"},
    {"folder_as_the_image",
     [](const std::string& f) {
         fs::create_directory(f + "-image.png");
         return import_of(f + "-image.png", f);
     },
     "Is a directory"},
    {"missing_image", [](const std::string& f) { return import_of(f + "-image.png", f); },
     "No such file or directory"},
    {"image_in_a_link_loop",
     [](const std::string& f) {
         // The link names itself, so following it ends in the system's error for too many links.
         fs::create_symlink(f + "-image.png", f + "-image.png");
         return import_of(f + "-image.png", f);
     },
     "Too many levels of symbolic links"},
    {"fifo_as_board_txt",
     [](const std::string& f) {
         fs::remove(f + "/board.txt");
         mkfifo((f + "/board.txt").c_str(), 0600);
         return "check '" + f + "'";
     },
     "board.txt: error: cannot be read: not a regular file but a FIFO"},
    {"folder_as_board_txt",
     [](const std::string& f) {
         fs::remove(f + "/board.txt");
         fs::create_directory(f + "/board.txt");
         return "check '" + f + "'";
     },
     "board.txt: error: cannot be read: Is a directory"},
    {"missing_board_txt",
     [](const std::string& f) {
         fs::remove(f + "/board.txt");
         return "check '" + f + "'";
     },
     "board.txt: error: cannot be read: No such file or directory"},
    {"board_txt_in_a_link_loop",
     [](const std::string& f) {
         fs::remove(f + "/board.txt");
         // A relative target is looked up from the link's own folder, so this link leads to itself
         // too.
         fs::create_symlink("board.txt", f + "/board.txt");
         return "check '" + f + "'";
     },
     "board.txt: error: cannot be read: Too many levels of symbolic links"},
    {"unreadable_board_txt",
     [](const std::string& f) {
         // The superuser reads any file.
         if (geteuid() == 0) return std::string();
         chmod((f + "/board.txt").c_str(), 0);
         return "check '" + f + "'";
     },
     "board.txt: error: cannot be read: Permission denied"},
    {"a_megabyte_of_accents_as_the_banner",
     [](const std::string& f) {
         std::string accents;
         // Each accent is two bytes of UTF-8, a megabyte in all. The expected "and 499 98" leaves
         // the last digit open: the kit may list 11 to 20 of the 500000 errors and must sum up the
         // others in one line.
         for (int i = 0; i < 500000; ++i) accents += "\u00E9";
         kit_test::write_text(f + "/banner.txt", accents + "\n");
         return "check '" + f + "'";
     },
     "banner.txt: error: and 499 98"},
    {"picture_a_link_out_of_the_folder",
     [](const std::string& f) {
         // The test compares this file with the same words after the run, so the two texts must
         // stay equal.
         kit_test::write_text(f + "-outside.png", "the user's own file");
         fs::remove(f + "/picture.png");
         fs::create_symlink(f + "-outside.png", f + "/picture.png");
         // A sound JPEG, so that the link is the one thing left to refuse.
         kit_test::write_bytes(f + "-image.jpg", kit_test::jpeg_bytes(64, 48, grey_pixels(64, 48), {}));
         return import_of(f + "-image.jpg", f);
     },
     "outside the folder"},
    {"eyes_preview_a_link_out_of_the_folder",
     [](const std::string& f) {
         kit_test::write_text(f + "-outside.png", "the user's own file");
         fs::create_symlink(f + "-outside.png", f + "/eyes-preview.png");
         kit_test::write_text(f + "/eyes.txt", "small 40 100\n");
         return "eyes '" + f + "'";
     },
     "outside the folder"},
    {"jpeg_of_a_few_hundred_bytes_claiming_10000_square",
     [](const std::string& f) {
         // Again exactly 100 million claimed pixels, but not progressive: it gets past the size
         // and memory limits and is refused because the data ends early.
         kit_test::write_bytes(f + "-image.jpg",
                               kit_test::with_size(kit_test::jpeg_bytes(64, 48, std::vector<uint8_t>(64 * 48 * 3, 128), {}),
                                                   10000, 10000));
         return import_of(f + "-image.jpg", f);
     },
     "it was cut short"},
    {"build_into_an_out_folder_linked_out_of_the_folder",
     [](const std::string& f) {
         fs::create_directory(f + "-outside");
         // The page has the name that the build writes, so a build that followed the link would
         // overwrite it. The test also counts this folder's files, which catches a new one beside
         // it.
         kit_test::write_text(f + "-outside/vorlanmere.html", "the user's own page");
         fs::create_directory_symlink(f + "-outside", f + "/out");
         return "build '" + f + "'";
     },
     "out: a symbolic link to "},
    {"build_through_a_page_linked_out_of_the_folder",
     [](const std::string& f) {
         kit_test::write_text(f + "-outside.png", "the user's own file");
         // Here the out folder is a real one and only the page in it is a link, so a look at the
         // folder alone would not find it.
         fs::create_directory(f + "/out");
         fs::create_symlink(f + "-outside.png", f + "/out/vorlanmere.html");
         return "build '" + f + "'";
     },
     "outside the folder: the kit writes only inside the board's folder, so it is left as it is; remove the link "
     "(or put a copy of the file in its place) and build again"},
};

// GoogleTest finds this by the argument's type and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const hostile_case& c, std::ostream* out) { *out << c.name; }

class hostile_input : public testing::TestWithParam<hostile_case> {};

TEST_P(hostile_input, is_refused_with_its_reason_and_the_folder_kept) {
    const hostile_case& c = GetParam();
    const std::string folder = kit_test::copy_of_vorlanmere(std::string("hostile_") + c.name);
    // Files from an earlier run may still lie beside the folder, and making a link or a FIFO fails
    // where the name is taken.
    for (const char* beside : {"-image.png", "-image.jpg", "-outside.png", "-outside"}) fs::remove_all(folder + beside);
    const std::string arguments = c.make(folder);
    if (arguments.empty()) GTEST_SKIP() << "not a case here";
    // Taken after `make`, which has itself changed the folder, and before the kit runs. Only
    // regular files are read, judged without following links: reading a FIFO would block the test
    // itself.
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& entry : fs::directory_iterator(folder))
        if (fs::is_regular_file(entry.symlink_status())) before.emplace_back(entry.path().string(), kit_test::read_text(entry.path()));
    const bool outside = fs::exists(folder + "-outside.png");
    std::vector<std::pair<std::string, std::string>> outside_folder;
    if (fs::is_directory(folder + "-outside"))
        for (const auto& entry : fs::directory_iterator(folder + "-outside"))
            outside_folder.emplace_back(entry.path().string(), kit_test::read_text(entry.path()));
    const ran r = run_bounded(arguments);
    // Exactly 1, the kit's status for a refusal: 2 would be a command line it cannot follow, 124
    // the timeout, and a crash gives another number again.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    // The reason has to be in the kit's own words, so phrases from libjpeg's messages must not
    // show through.
    EXPECT_EQ(r.out.find("libjpeg's"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Premature end"), std::string::npos) << "libjpeg's own words: " << r.out;
    for (const auto& [path, bytes] : before) EXPECT_EQ(kit_test::read_text(path), bytes) << path << " changed";
    if (outside) {
        EXPECT_EQ(kit_test::read_text(folder + "-outside.png"), "the user's own file");
    }
    for (const auto& [path, bytes] : outside_folder) EXPECT_EQ(kit_test::read_text(path), bytes) << path << " changed";
    // Only the case of the linked out folder fills this list. Without the guard, listing a folder
    // that is not there would throw.
    if (!outside_folder.empty()) {
        EXPECT_EQ(std::distance(fs::directory_iterator(folder + "-outside"), fs::directory_iterator()),
                  static_cast<std::ptrdiff_t>(outside_folder.size()))
            << "a file was written outside the folder";
    }
    EXPECT_LT(std::count(r.out.begin(), r.out.end(), '\n'), 30) << "more than a screenful";
    size_t files = 0, others = 0;
    // Links, FIFOs and folders count as others, by their own kind and not by what they lead to. A
    // case puts at most one of them in the folder, so a second is something the kit left.
    for (const auto& entry : fs::directory_iterator(folder)) (fs::is_regular_file(entry.symlink_status()) ? files : others) += 1;
    EXPECT_EQ(files, before.size()) << "a file was left";
    EXPECT_LE(others, 1u);
}

INSTANTIATE_TEST_SUITE_P(files, hostile_input, testing::ValuesIn(hostile_cases),
                         [](const testing::TestParamInfo<hostile_case>& p) { return std::string(p.param.name); });

}  // namespace
