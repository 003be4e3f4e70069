// vorlanmere-kit: making a board's own advert.
//
//   vorlanmere-kit new FOLDER                 a starting folder to edit
//   vorlanmere-kit import IMAGE FOLDER/picture.png
//                                             a PNG or JPEG made into the picture
//   vorlanmere-kit check FOLDER               every rule the advert relies on
//   vorlanmere-kit build FOLDER [-o DIR]      the board's programs (board_build.h)
//
// Exit status: 0 done, 1 the folder or image is not right (messages on
// standard error), 2 wrong use, 128 + N when signal N stopped a build.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "board/board_folder.h"
#include "board_build.h"
#include "folder_output.h"
#include "image_file.h"
#include "picture_import.h"
#include "board/picture_rules.h"
#include "starting_folder.h"

namespace {

const char usage[] =
    "usage: vorlanmere-kit new FOLDER\n"
    "       vorlanmere-kit import IMAGE FOLDER/picture.png\n"
    "       vorlanmere-kit check FOLDER\n"
    "       vorlanmere-kit build FOLDER [-o DIR]\n"
    "       vorlanmere-kit --help | --version\n"
    "\n"
    "Makes a board's own advert: `new` writes a starting folder (Vorlanmere's,\n"
    "its texts marked for replacing), `import` turns a true-colour PNG or JPEG\n"
    "into the folder's picture, `check` tells what the advert cannot use and\n"
    "what to change, `build` writes the board's web page, its animated GIF and\n"
    "its MS-DOS program into DIR (FOLDER/out unless given). Watch it with\n"
    "vorlanmere --board FOLDER.\n";

int check(const std::string& folder) {
    const auto b = std::make_unique<kit::board>();
    kit::report r;
    const bool loaded = kit::load_board(folder, *b, r);
    r.print(stderr);
    if (!loaded) {
        std::fprintf(stderr, "%s: the advert cannot be built from this folder: change what is named above\n",
                     folder.c_str());
        return 1;
    }
    std::printf("%s: ready to build\n", folder.c_str());
    return 0;
}

// What reading the image changed, for the sysop to know.
void note_facts(const std::string& image_path, const kit::rgb_image& image, const kit::image_facts& facts) {
    const char* name = image_path.c_str();
    if (facts.orientation != 1)
        std::fprintf(stderr, "%s: note: turned upright, as its EXIF orientation %d says\n", name, facts.orientation);
    if (facts.cmyk) std::fprintf(stderr, "%s: note: converted from CMYK to RGB\n", name);
    if (facts.flattened) std::fprintf(stderr, "%s: note: transparency flattened onto black\n", name);
    if (facts.damaged)
        std::fprintf(stderr, "%s: note: the JPEG holds damaged data, which may show as smeared blocks\n", name);
    if (image.width < 320 || image.height < 240)
        std::fprintf(stderr,
                     "%s: note: scaled up from %d x %d, so it will look blurred: an image of 320 x 240 or more "
                     "keeps its detail\n",
                     name, image.width, image.height);
}

int import_image(const std::string& image_path, const std::string& picture_path) {
    kit::rgb_image image;
    kit::image_facts facts;
    std::string error;
    if (!kit::may_write_in_folder(picture_path, error)) {
        std::fprintf(stderr, "%s: error: %s\n", picture_path.c_str(), error.c_str());
        return 1;
    }
    if (!kit::read_image(image_path, image, facts, error)) {
        std::fprintf(stderr, "%s: error: %s\n", image_path.c_str(), error.c_str());
        return 1;
    }
    note_facts(image_path, image, facts);
    png_file::indexed_image picture;
    if (!kit::make_picture(image, picture, error)) {
        std::fprintf(stderr, "%s: error: %s\n", image_path.c_str(), error.c_str());
        return 1;
    }
    kit::report r;
    kit::check_picture(picture, picture_path, r);
    r.print(stderr);
    if (r.has_errors()) return 1;
    if (!png_file::write_indexed(picture_path, picture, error)) {
        std::fprintf(stderr, "vorlanmere-kit: error: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: made from %s (%d x %d)\n", picture_path.c_str(), image_path.c_str(), image.width, image.height);
    return 0;
}

// The readers bound what an image may cost; a machine with less memory
// than that still gets a message, not an abort.
int import(const std::string& image_path, const std::string& picture_path) {
    try {
        return import_image(image_path, picture_path);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: error: not enough memory to import it: give a smaller copy of the image\n",
                     image_path.c_str());
        return 1;
    }
}

int make_new(const std::string& folder) {
    std::string error;
    if (!kit::write_starting_folder(folder, error)) {
        std::fprintf(stderr, "vorlanmere-kit: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: a starting folder; replace the texts marked << >>, and the picture with\n"
                "  vorlanmere-kit import IMAGE %s/picture.png\n",
                folder.c_str(), folder.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("vorlanmere-kit %s\n", VORLANMERE_VERSION);
        return 0;
    }
    if (command == "new" && argc == 3) return make_new(kit::folder_name(argv[2]));
    if (command == "import" && argc == 4) return import(argv[2], argv[3]);
    if (command == "check" && argc == 3) return check(kit::folder_name(argv[2]));
    if (command == "build" && (argc == 3 || (argc == 5 && std::strcmp(argv[3], "-o") == 0))) {
        const std::string folder = kit::folder_name(argv[2]);
        return kit::build_board(folder, argc == 5 ? kit::folder_name(argv[4]) : folder + "/out");
    }
    std::fputs(usage, stderr);
    return 2;
}
