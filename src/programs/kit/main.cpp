// vorlanmere-kit: making a board's own advert.
//
//   vorlanmere-kit new FOLDER                 a starting folder to edit
//   vorlanmere-kit import [--crop X,Y,W,H] [--focus X,Y] [--preview FILE.png]
//                         IMAGE FOLDER/picture.png
//                                             a PNG or JPEG made into the picture
//   vorlanmere-kit eyes FOLDER                where eyes.txt puts the eyes, and a
//                                             preview of them
//   vorlanmere-kit check FOLDER               every rule the advert relies on
//   vorlanmere-kit build [-o DIR] [--gif-scale N] FOLDER
//                                             the board's programs (board_build.h)
//
// Exit status: 0 done, 1 the folder or image is not right (messages on
// standard error), 2 a bad command line (one line, feature/command_line),
// 128 + N when signal N stopped a build.
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_folder.h"
#include "board/picture_rules.h"
#include "kit/board_build.h"
#include "feature/command_line/command_line.h"
#include "programs/kit/import_command.h"
#include "kit/starting_folder.h"

namespace {

// Only the verdict of load_checked counts: the board it fills is freed on return, and a refusal
// becomes exit status 1.
int check(const std::string& folder) {
    const auto b = std::make_unique<board::board>();
    if (!kit::load_checked(folder, *b)) return 1;
    std::printf("%s: ready to build\n", folder.c_str());
    return 0;
}

// On failure the reason that write_starting_folder left in error goes to standard error with
// status 1, and the hint about the next step is printed only once the folder is written.
int make_new(const std::string& folder) {
    std::string error;
    if (!kit::write_starting_folder(folder, error)) {
        std::fprintf(stderr, "vorlanmere-kit: %s\n", error.c_str());
        return 1;
    }
    // The folder is passed twice, once for each %s: the report itself and the import command the
    // user can copy.
    std::printf("%s: a starting folder; replace the texts marked << >>, and the picture with\n"
                "  vorlanmere-kit import IMAGE %s/picture.png\n",
                folder.c_str(), folder.c_str());
    return 0;
}

// What the options of import ask for; one request, filled while the
// command line is read.
kit::import_request import_request;

// The appliers hold a reference to the namespace's request, not to a local, so they stay usable
// after this function returns. Each call builds a new list, yet every list writes into that same
// request.
std::vector<cli::option> import_options() {
    kit::import_request& request = import_request;
    return {
        {.name = "crop", .value = "X,Y,W,H",
         .help = "keep this part of the image, in its pixels (the default: the middle, of the shape of a 4:3 screen)",
         .apply = [&request](std::string_view v, std::string& error) {
             // The reader's reason goes out with the option's name in front, so the user can tell
             // which value was refused.
             if (kit::read_crop(v, request.choice, error)) return true;
             error = "--crop: " + error;
             return false;
         }},
        {.name = "focus", .value = "X,Y",
         .help = "keep this point of the image in the middle of the part kept",
         .apply = [&request](std::string_view v, std::string& error) {
             if (kit::read_focus(v, request.choice, error)) return true;
             error = "--focus: " + error;
             return false;
         }},
        {.name = "preview", .value = "FILE.png", .help = "also write the picture as the advert shows it, at 4:3",
         .apply = [&request](std::string_view v, std::string& error) {
             // An empty preview in the request means that none is wanted, so an empty value has to
             // be refused here or the option would be dropped silently.
             if (v.empty()) {
                 error = "--preview: give the preview's file, FILE.png";
                 return false;
             }
             request.preview = std::string(v);
             return true;
         }},
    };
}

// Where `build` writes, FOLDER/out unless -o says, and the GIF's size.
std::string build_output;
// The help of --gif-scale spells the default out as 2 and 640 x 480, so a change of this constant
// has to be made there too.
int build_gif_scale = kit::default_gif_scale;

std::vector<cli::option> build_options() {
    return {
        {.name = "output", .value = "DIR",
         .help = "write the programs into DIR (made if missing; the default: FOLDER/out)", .short_name = 'o',
         .apply = [](std::string_view v, std::string& error) {
             // Empty is how the build command recognises that no -o was given; letting it through
             // would quietly choose FOLDER/out.
             if (v.empty()) {
                 error = "--output: give the folder to write into";
                 return false;
             }
             build_output = board::folder_name(std::string(v));
             return true;
         }},
        {.name = "gif-scale", .value = "N",
         .help = "the GIF 320*N pixels wide and 240*N high, 1 to 8 (default 2: 640 x 480); the file grows about "
                 "as N squared",
         .apply = [](std::string_view v, std::string& error) {
             // The bounds 1 and 8 appear in the help text as well. A value of 3 asks for a GIF of
             // 960 x 720, with about nine times the pixels of scale 1.
             return cli::whole_number("--gif-scale", v, 1, 8, build_gif_scale, error);
         }},
    };
}

// Every command, in the order the usage lists them.
std::vector<cli::command> commands() {
    // Each run reads args by position, in the order of its .operands, so the two lists must change
    // together. What run returns is the program's exit status.
    return {
        {.name = "new", .operands = {"FOLDER"},
         .help = "write a starting folder: Vorlanmere's, its texts marked for replacing",
         .run = [](std::span<const std::string_view> args) {
             return make_new(board::folder_name(std::string(args[0])));
         }},
        {.name = "import", .operands = {"IMAGE", "FOLDER/picture.png"},
         .help = "turn a true-colour PNG or JPEG into the folder's picture",
         .options = import_options(),
         .run = [](std::span<const std::string_view> args) {
             // The options were put into the request while the command line was read; the operands
             // complete it here, just before it is used.
             import_request.image = std::string(args[0]);
             import_request.picture = std::string(args[1]);
             return kit::import_picture(import_request);
         }},
        {.name = "eyes", .operands = {"FOLDER"},
         .help = "tell where eyes.txt puts the eyes, and show them in FOLDER/eyes-preview.png",
         .run = [](std::span<const std::string_view> args) {
             return kit::show_eyes(board::folder_name(std::string(args[0])));
         }},
        {.name = "check", .operands = {"FOLDER"}, .help = "tell what the advert cannot use, and what to change",
         .run = [](std::span<const std::string_view> args) {
             return check(board::folder_name(std::string(args[0])));
         }},
        {.name = "build", .operands = {"FOLDER"},
         .help = "write the board's web page, its animated GIF, its MS-DOS program and its BBS screens, with no "
                 "compiler",
         .options = build_options(),
         .run = [](std::span<const std::string_view> args) {
             const std::string folder = board::folder_name(std::string(args[0]));
             // For a folder named myboard and no -o, the programs go to myboard/out. A DIR from -o
             // is used as given, not placed under the folder.
             return kit::build_board(folder, build_output.empty() ? folder + "/out" : build_output, build_gif_scale);
         }},
    };
}

std::vector<cli::option> options() { return {cli::help_option(), cli::version_option()}; }

// The lists of commands and options come from the same tables the parser is given, so a new entry
// shows up here by itself. The closing paragraph, with its exit statuses, is kept by hand.
std::string usage() {
    return "Usage: vorlanmere-kit COMMAND [OPTION]... ARGUMENT...\n"
           "Makes a board's own advert from a folder of its texts and picture.\n"
           "\n"
           "Commands:\n" +
           cli::command_lines(commands()) +
           "\n"
           "Options:\n" +
           cli::option_lines(options()) +
           "\n"
           "Watch a board with vorlanmere --board FOLDER. From the project's source the\n"
           "programs can also be built with the board in them: cmake -DVORLANMERE_ADVERT=FOLDER.\n"
           "Exit status: 0 done, 1 the folder or image is not right (the messages say\n"
           "why), 2 a bad command line, 128 + N when signal N stopped a build.\n";
}

}  // namespace

// Reads the command line against the two tables, answers help, version and errors itself, and
// otherwise hands over to the chosen command. The table is a named local so that its entries
// outlive the parse and are still there when run is called.
int main(int argc, char** argv) {
    const std::vector<cli::command> table = commands();
    const std::vector<cli::option> own = options();
    // Skips the program's name: an argc of 3 gives two arguments. An argc of 0 must give 0, since
    // -1 would turn into a huge length.
    const cli::command_result r =
        cli::parse_command(own, table, std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
    switch (r.what) {
    case cli::outcome::help: return cli::answer("vorlanmere-kit", usage());
    // The version is joined to its neighbours as adjacent string literals, so VORLANMERE_VERSION
    // must be defined as a quoted string.
    case cli::outcome::version: return cli::answer("vorlanmere-kit", "vorlanmere-kit " VORLANMERE_VERSION "\n");
    case cli::outcome::error:
        std::fputs(cli::refusal("vorlanmere-kit", r.error).c_str(), stderr);
        return cli::refused_status;
    case cli::outcome::run: break;
    }
    // Reached for outcome::run alone, as the other cases return above.
    return r.chosen->run(r.operands);
}
