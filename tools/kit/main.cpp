// vorlanmere-kit: making a board's own advert.
//
//   vorlanmere-kit new FOLDER                 a starting folder to edit
//   vorlanmere-kit import [--crop X,Y,W,H] [--focus X,Y] [--preview FILE.png]
//                         IMAGE FOLDER/picture.png
//                                             a PNG or JPEG made into the picture
//   vorlanmere-kit eyes FOLDER                where eyes.txt puts the eyes, and a
//                                             preview of them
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
#include <vector>

#include "board/board_folder.h"
#include "board_build.h"
#include "import_command.h"
#include "board/picture_rules.h"
#include "starting_folder.h"

namespace {

const char usage[] =
    "usage: vorlanmere-kit new FOLDER\n"
    "       vorlanmere-kit import [--crop X,Y,W,H] [--focus X,Y] [--preview FILE.png]\n"
    "                             IMAGE FOLDER/picture.png\n"
    "       vorlanmere-kit eyes FOLDER\n"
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

// Gives load_board's verdict as a status. The report is printed before the result is tested, so
// findings about a folder that loads are shown too.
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

// The words after "import": IMAGE FOLDER/picture.png and the options
// --crop, --focus and --preview, each with its value after '=' or as the
// next word.
int import(int count, char** words) {
    kit::import_request request;
    std::vector<std::string> operands;
    for (int i = 0; i < count; ++i) {
        std::string word = words[i], value;
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (name != "--crop" && name != "--focus" && name != "--preview") {
            operands.push_back(word);
            continue;
        }
        if (equals != std::string::npos) value = word.substr(equals + 1);
        else if (i + 1 < count) value = words[++i];
        std::string error;
        bool good = true;
        if (name == "--crop") good = kit::read_crop(value, request.choice, error);
        else if (name == "--focus") good = kit::read_focus(value, request.choice, error);
        else if (value.empty()) good = false, error = "give the preview's file, FILE.png";
        else request.preview = value;
        if (!good) {
            std::fprintf(stderr, "vorlanmere-kit: import: %s: %s\n", name.c_str(), error.c_str());
            return 2;
        }
    }
    if (operands.size() != 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    request.image = operands[0];
    request.picture = operands[1];
    return kit::import_picture(request);
}

// Turns the outcome of write_starting_folder into a message and a status. The folder is passed to
// printf twice because the hint repeats it in the next command to type.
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
    if (command == "import") return import(argc - 2, argv + 2);
    if (command == "eyes" && argc == 3) return kit::show_eyes(kit::folder_name(argv[2]));
    if (command == "check" && argc == 3) return check(kit::folder_name(argv[2]));
    if (command == "build" && (argc == 3 || (argc == 5 && std::strcmp(argv[3], "-o") == 0))) {
        const std::string folder = kit::folder_name(argv[2]);
        return kit::build_board(folder, argc == 5 ? kit::folder_name(argv[4]) : folder + "/out");
    }
    std::fputs(usage, stderr);
    return 2;
}
