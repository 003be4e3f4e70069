// The kit's commands as a sysop runs them: a starting folder, an image
// imported into it, the check; and failures that leave files as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/png_file.h"
#include "pc/scan_out.h"
#include "../../image_files.h"
#include "../../kit_files.h"
#include "../../run_command.h"

namespace fs = std::filesystem;

namespace {

using test_support::ran;

// Runs the kit with `arguments`.
ran run(const std::string& arguments) {
    // The program's path is quoted but the arguments are split by the shell, so a path passed in
    // them must hold no spaces.
    return test_support::run_command(std::string("'") + KIT_PROGRAM + "' " + arguments);
}

// Gives a path where nothing exists yet but whose parent does, so a test can let the kit make the
// folder or write a file there itself. Only the path itself is cleared: files named beside it,
// such as "-image.png", stay from earlier runs and are written over.
std::string work(const std::string& name) {
    const fs::path path = fs::path(KIT_WORK_DIR) / "commands" / name;
    fs::remove_all(path);
    fs::create_directories(path.parent_path());
    return path.string();
}

TEST(kit_commands, a_new_folder_is_vorlanmere_with_its_texts_marked) {
    const std::string folder = work("new");
    const ran made = run("new " + folder);
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_EQ(kit_test::read_text(folder + "/picture.png"),
              kit_test::read_text(std::string(VORLANMERE_SOURCE_DIR) + "/assets/boards/vorlanmere/picture.png"));
    // rfind from position 0 can match only at the very start, so this asks whether the notice
    // begins with these characters. The << and >> around the name are the marks that the check
    // reports below.
    EXPECT_EQ(kit_test::read_text(folder + "/notice.txt").rfind("\u2502\u258C\u2588  <<Vorlanmere>>  \u2588", 0), 0u);
    const ran checked = run("check " + folder);
    // Marked texts give notes and not errors, so a folder fresh from `new` passes with status 0.
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find(folder + "/banner.txt:1:1: note: still marked for replacing"), std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find(folder + "/board.txt:3:9: note: still marked"), std::string::npos) << checked.out;
}

TEST(kit_commands, new_leaves_a_folder_with_files_alone) {
    const std::string folder = work("taken");
    fs::create_directories(folder);
    kit_test::write_text(folder + "/banner.txt", "mine\n");
    const ran r = run("new " + folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("not an empty folder"), std::string::npos) << r.out;
    EXPECT_EQ(kit_test::read_text(folder + "/banner.txt"), "mine\n");
    // The refusal comes before anything is copied: a folder that is not empty is not filled up
    // with the files it lacks.
    EXPECT_FALSE(fs::exists(folder + "/picture.png"));
}

TEST(kit_commands, new_says_a_file_is_a_file_and_leaves_it_alone) {
    const std::string file = work("a-file");
    kit_test::write_text(file, "mine\n");
    const ran r = run("new " + file);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "vorlanmere-kit: " + file + " is a file: name a new folder\n");
    EXPECT_EQ(kit_test::read_text(file), "mine\n");
}

// A command line the kit cannot follow: one line on standard error that
// names what was wrong, status 2, and nothing made.
TEST(kit_commands, a_bad_command_line_is_one_line_naming_the_mistake) {
    // Nothing is at this path before the first row, so a folder found there later was made by a
    // command line that should have been refused.
    const std::string folder = work("never");
    struct row {
        std::string args;
        const char* says;
    };
    // Some rows name a folder that `new` could make and put the mistake before or after it. They
    // fail if the kit starts work before it has read the whole line.
    const row rows[] = {
        {"", "no command given"},
        {"frob x", "unknown command 'frob'"},
        {"import a.png " + folder + "/picture.png extra", "import: unexpected argument 'extra'"},
        {"import a.png", "import: missing FOLDER/picture.png"},
        {"check", "check: missing FOLDER"},
        {"check " + folder + " more", "check: unexpected argument 'more'"},
        {"--bogus new " + folder, "unknown option '--bogus'"},
        {"new --into " + folder, "new: unknown option '--into'"},
        {"new " + folder + " --help=me", "new: option '--help' takes no value"},
    };
    for (const row& k : rows) {
        const ran r = run(k.args);
        EXPECT_EQ(r.status, 2) << k.args;
        // The whole output is compared, so a second line, such as a usage text, fails too.
        EXPECT_EQ(r.out, std::string("vorlanmere-kit: ") + k.says + " (see 'vorlanmere-kit --help')\n") << k.args;
        EXPECT_FALSE(fs::exists(folder)) << k.args;
    }
    const ran help = run("import --help");
    EXPECT_EQ(help.status, 0);
    // The line break and two spaces tie each command to the start of its own line in the help, so
    // a mention inside a sentence does not count.
    for (const char* command : {"new FOLDER", "import IMAGE FOLDER/picture.png", "check FOLDER"})
        EXPECT_NE(help.out.find(std::string("\n  ") + command), std::string::npos) << command << "\n" << help.out;
}

// A wide image: the middle, of a 4:3 screen's shape, is kept; the sides,
// in another colour, are cut off.
TEST(kit_commands, an_imported_image_passes_the_check) {
    const std::string folder = work("imported");
    ASSERT_EQ(run("new " + folder).status, 0);
    const std::string image = folder + "-image.png";
    kit_test::write_rgb_png(image, 1600, 600, [](int x, int y) {
        // At 600 rows a 4:3 shape is 800 columns wide, and its middle place runs from 400 to 1199.
        // All outside that is red.
        if (x < 400 || x >= 1200) return 0xFF2000u;
        // Bands of 40 rows and stripes of 50 columns give the middle many colours, yet it stays
        // blue: 14 steps down take blue from 0xFF to 0xF1, while red is 0x50 at most.
        return static_cast<unsigned>(0x2040FF - (y / 40) * 0x000101 + (x / 50 % 2) * 0x300000);
    });
    const ran imported = run("import " + image + " " + folder + "/picture.png");
    ASSERT_EQ(imported.status, 0) << imported.out;
    png_file::indexed_image picture;
    std::string error;
    ASSERT_TRUE(png_file::read_indexed(folder + "/picture.png", picture, error)) << error;
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // The outermost columns are the first to turn red if the cut is too wide or off the middle.
    for (int x : {0, 319}) {
        // A pixel is an index into the palette, with three bytes an entry: c[0] is red and c[2] is
        // blue.
        const uint8_t* c = &picture.palette[3 * picture.pixels[100 * 320 + x]];
        EXPECT_GT(c[2], c[0]) << "pixel (" << x << ", 100) is not from the image's middle";
    }
    const ran checked = run("check " + folder);
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(checked.out.find("error"), std::string::npos) << checked.out;
}

TEST(kit_commands, a_failed_import_leaves_the_picture_as_it_was) {
    const std::string folder = work("kept");
    ASSERT_EQ(run("new " + folder).status, 0);
    const std::string before = kit_test::read_text(folder + "/picture.png");
    kit_test::write_text(folder + "/notes.txt", "not an image\n");
    const ran r = run("import " + folder + "/notes.txt " + folder + "/picture.png");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("neither a PNG nor a JPEG"), std::string::npos) << r.out;
    EXPECT_EQ(kit_test::read_text(folder + "/picture.png"), before);
    // The five files that `new` made and notes.txt. A temporary file left by the failed import
    // would make seven.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 6);
}

// A picture or preview named in a folder that is not there is refused
// before the image is read: one error naming the folder, no notes of an
// import that would have been thrown away, the folder's picture kept.
TEST(kit_commands, an_import_into_no_folder_is_refused_before_the_work) {
    const std::string folder = work("nowhere");
    ASSERT_EQ(run("new " + folder).status, 0);
    const std::string before = kit_test::read_text(folder + "/picture.png");
    const std::string image = folder + "-image.png";
    kit_test::write_rgb_png(image, 640, 400, [](int, int y) { return y < 200 ? 0x2040FFu : 0xFF2000u; });
    struct refused {
        std::string arguments, named, told;
    };
    // The folder is missing, then a file stands where a folder should be, then only the preview's
    // folder is missing. In the last the picture could be written, so the picture being unchanged
    // shows that both places are looked at before either is used.
    const refused cases[] = {
        {image + " " + folder + "/missing/picture.png", folder + "/missing/picture.png",
         "there is no folder " + folder + "/missing to write it in"},
        {image + " " + folder + "/picture.png/x.png", folder + "/picture.png/x.png",
         folder + "/picture.png is not a folder"},
        {"--preview " + folder + "/missing/preview.png " + image + " " + folder + "/picture.png",
         folder + "/missing/preview.png", "there is no folder " + folder + "/missing to write it in"},
    };
    for (const refused& c : cases) {
        const ran r = run("import " + c.arguments);
        EXPECT_EQ(r.status, 1) << c.arguments << "\n" << r.out;
        EXPECT_NE(r.out.find(c.named + ": error: " + c.told), std::string::npos) << r.out;
        // Notes come from the import's work, so their absence shows that it had not begun.
        EXPECT_EQ(r.out.find("note:"), std::string::npos) << r.out;
        EXPECT_EQ(kit_test::read_text(folder + "/picture.png"), before) << c.arguments;
    }
    EXPECT_FALSE(fs::exists(folder + "/missing"));
}

TEST(kit_commands, check_fails_on_a_broken_folder_and_names_the_place) {
    const std::string folder = kit_test::copy_of_vorlanmere("check_command");
    // "Caf" fills columns 1 to 3 of the second line, so the accented letter is reported at 2:4.
    kit_test::write_text(folder + "/banner.txt", "Vorlanmere\nCaf\u00E9\n");
    const ran r = run("check " + folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(folder + "/banner.txt:2:4: error: "), std::string::npos) << r.out;
    // No folder named is a mistake in the command line, status 2; a folder with errors in it is
    // status 1.
    EXPECT_EQ(run("check").status, 2);
}

// The sysop frames the picture and looks at it before building: the crop
// keeps the image's left part (blue), the preview shows it at 4:3.
TEST(kit_commands, import_keeps_the_crop_and_writes_the_preview) {
    const std::string folder = work("framed");
    ASSERT_EQ(run("new " + folder).status, 0);
    const std::string image = folder + "-image.png";
    // Split down the middle at column 800. The cut made without --crop, columns 400 to 1199, would
    // be red on its right side, so the picture's last column tells whether the crop was used.
    kit_test::write_rgb_png(image, 1600, 600, [](int x, int) { return x < 800 ? 0x2040FFu : 0xFF2000u; });
    // Three numbers where four are needed: a mistake in the command line, so status 2, with the
    // form expected in the message.
    const ran bad = run("import --crop 0,0,800 " + image + " " + folder + "/picture.png");
    EXPECT_EQ(bad.status, 2) << bad.out;
    EXPECT_NE(bad.out.find("X,Y,WIDTH,HEIGHT"), std::string::npos) << bad.out;
    const ran r = run("import --crop 0,0,800,600 --preview " + folder + "-preview.png " + image + " " + folder +
                      "/picture.png");
    ASSERT_EQ(r.status, 0) << r.out;
    png_file::indexed_image picture;
    std::string error;
    ASSERT_TRUE(png_file::read_indexed(folder + "/picture.png", picture, error)) << error;
    for (int x : {0, 319}) {
        const uint8_t* c = &picture.palette[3 * picture.pixels[100 * 320 + x]];
        EXPECT_GT(c[2], c[0]) << "pixel (" << x << ", 100) is not from the crop";
    }
    EXPECT_TRUE(fs::exists(folder + "-preview.png"));
}

// A photograph many times the picture's size is decoded at a fraction of
// its size; the crop still names the image's own pixels.
TEST(kit_commands, a_large_jpeg_is_cropped_in_its_own_pixels) {
    const std::string folder = work("large");
    ASSERT_EQ(run("new " + folder).status, 0);
    const int w = 3200, h = 2400;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Only the top right piece is red, 800 x 600, and the crop below names just that
            // piece. If its numbers were applied to a reduced image without being scaled, they
            // would miss the red.
            const bool red = x >= 2400 && y < 600;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = red ? 230 : 20, p[1] = 30, p[2] = red ? 20 : 230;
        }
    kit_test::write_bytes(folder + "-image.jpg", kit_test::jpeg_bytes(w, h, pixels, {}));
    const ran r = run("import --crop 2400,0,800,600 " + folder + "-image.jpg " + folder + "/picture.png");
    ASSERT_EQ(r.status, 0) << r.out;
    // The size reported is the file's own and not that of the reduced image.
    EXPECT_NE(r.out.find("(3200 x 2400)"), std::string::npos) << r.out;
    png_file::indexed_image picture;
    std::string error;
    ASSERT_TRUE(png_file::read_indexed(folder + "/picture.png", picture, error)) << error;
    // One pixel in from each edge, because JPEG and the scaling can mix the blue around the crop
    // into the outermost pixels. Each picture pixel covers 2.5 columns and 3 rows of the image.
    for (int x : {1, 160, 318})
        for (int y : {1, 100, 198}) {
            const uint8_t* c = &picture.palette[3 * picture.pixels[y * 320 + x]];
            EXPECT_GT(c[0], c[2]) << "pixel (" << x << ", " << y << ") is not from the crop";
        }
}

TEST(kit_commands, eyes_tells_where_the_eyes_are_and_previews_them) {
    const std::string folder = kit_test::copy_of_vorlanmere("eyes_command");
    // Two big eyes 40 pixels apart on one row do not overlap; the ones written further down, 10
    // apart, do. The pupils of this pair are to turn opposite ways, the left one
    // counter-clockwise.
    kit_test::write_text(folder + "/eyes.txt", "big 140 150\nbig 180 150\n");
    const ran r = run("eyes " + folder);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(folder + "/eyes.txt:1: big eye at (140, 150), its pupil turning counter-clockwise"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(folder + "/eyes.txt:2: big eye at (180, 150), its pupil turning clockwise"),
              std::string::npos)
        << r.out;
    // Looked at before the second run, so the preview can only come from the first.
    EXPECT_TRUE(fs::exists(folder + "/eyes-preview.png"));
    kit_test::write_text(folder + "/eyes.txt", "big 140 150\nbig 150 150\n");
    const ran overlapping = run("eyes " + folder);
    EXPECT_EQ(overlapping.status, 1);
    // The overlap is reported at the second eye's line, the one that came too close to an eye
    // already read.
    EXPECT_NE(overlapping.out.find(folder + "/eyes.txt:2:1: error: this eye overlaps"), std::string::npos)
        << overlapping.out;
}

}  // namespace
