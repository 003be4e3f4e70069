// The kit's WebAssembly module, the face of the kit's page (kit.js): the
// board's checker and loader (src/board), the importer's framing and
// quantising (kit/, libimagequant), the MS-DOS program's writer and
// the board's page, the same code as vorlanmere-kit's. The page hands its
// inputs over in slots it fills, calls one step, and reads the output.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/advert_palette.h"
#include "board/board_folder.h"
#include "board/board_image.h"
#include "kit/board_program.h"
#include "kit/bbs_screens.h"
#include "kit/board_page.h"
#include "kit/image_file.h"
#include "kit/picture_import.h"

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// What the page fills: the image to import (RGB) or a picture to take as
// it is, the four text files as typed, the MS-DOS program's template and
// the board page's template.
enum slot { image, banner, notice, names, eyes, exe_template, page_template, slots };
std::vector<uint8_t> inputs[slots];

std::vector<uint8_t> output;  // the last step's bytes
std::string text;             // the last step's messages, one a line
png_file::indexed_image picture;   // the last imported picture, eyes not painted
std::unique_ptr<board::board> checked; // the last board that passed the check

std::string as_text(slot s) { return std::string(inputs[s].begin(), inputs[s].end()); }

}  // namespace

// The most a slot takes: the kit's largest image as RGB, and for a text
// or a template far more than any (the checker names a text too long).
constexpr uint64_t most_image_bytes = static_cast<uint64_t>(kit::most_image_pixels) * 3;
constexpr uint32_t most_file_bytes = 16u << 20;

// Room for `size` bytes in slot `s`, or null (0 to the page) when `s` is
// no slot, the size is more than the slot takes, or the module's memory
// cannot grow so far: the module has no exceptions, and a failed
// allocation would trap. The slot is left empty then.
EXPORT(slot_space) uint8_t* slot_space(int s, uint32_t size) {
    if (s < 0 || s >= slots) return nullptr;
    inputs[s] = {};
    if (size > (s == image ? most_image_bytes : most_file_bytes)) return nullptr;
    // malloc answers null where operator new would trap; what it found is
    // given back and taken again at once.
    void* room = std::malloc(size);
    if (!room) return nullptr;
    std::free(room);
    inputs[s].assign(size, 0);
    return inputs[s].data();
}

// Imports the `frame` of the image in slot `image` (width x height RGB)
// into the picture, as `vorlanmere-kit import` does; the notes, or the
// reason it failed, in text().
EXPORT(import_picture) int import_picture(int width, int height, double left, double top, double frame_width,
                                          double frame_height) {
    text.clear();
    if (!kit::small_enough(width, height, text)) return 0;
    // In 64 bits: the module's size_t has 32, and a product that wrapped
    // round could match a short image.
    const uint64_t size = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3;
    if (inputs[image].size() != size) {
        text = "the image is not as large as its size says";
        return 0;
    }
    const kit::frame f{left, top, frame_width, frame_height};
    if (!kit::frame_inside(f, width, height, text)) return 0;
    kit::rgb_image rgb{width, height, std::move(inputs[image])};
    inputs[image].clear();
    std::vector<std::string> notes;
    std::string error;
    png_file::indexed_image made;
    const bool done = kit::make_picture(rgb, f, made, notes, error);
    for (const std::string& n : notes) text += n + "\n";
    if (!done) {
        text = error;
        return 0;
    }
    picture = std::move(made);
    return 1;
}

// The frame the kit's --crop/--focus choice gives (see picture_import.h),
// into output as four doubles; 0 with the reason in text().
EXPORT(frame_of) int frame_of(int width, int height, int x, int y, int w, int h, int focus_x, int focus_y) {
    text.clear();
    if (!kit::small_enough(width, height, text)) return 0;
    kit::framing choice;
    if (w > 0) choice.crop = kit::framing::area{x, y, w, h};
    if (focus_x >= 0) choice.focus = kit::framing::point{focus_x, focus_y};
    kit::frame f{};
    if (!kit::frame_of(width, height, choice, f, text)) return 0;
    output.resize(4 * sizeof(double));
    const double values[4] = {f.left, f.top, f.width, f.height};
    std::copy_n(reinterpret_cast<const uint8_t*>(values), sizeof values, output.data());
    return 1;
}

// The picture imported last: 64000 indexes, then 768 palette levels of 8 bits.
EXPORT(picture_bytes) const uint8_t* picture_bytes() {
    output.assign(picture.pixels.begin(), picture.pixels.end());
    output.insert(output.end(), picture.palette.begin(), picture.palette.end());
    return output.data();
}

// Takes the bytes in slot `image` as the picture, in place of one
// imported: 64000 indexes, then 768 palette levels of 8 bits, as
// picture_bytes() gives them (a board folder's picture.png, decoded, when
// the page opens a board again). 0 with the reason in text() when they are
// no such picture; its rules are the check's, as a folder's are.
EXPORT(use_picture) int use_picture() {
    text.clear();
    std::vector<uint8_t>& given = inputs[image];
    if (given.size() != 320 * 200 + 768) {
        text = "the picture is not 320 x 200 pixels with a palette of 256 colours";
        return 0;
    }
    picture.width = 320;
    picture.height = 200;
    picture.pixels.assign(given.begin(), given.begin() + 320 * 200);
    picture.palette.assign(given.begin() + 320 * 200, given.end());
    given.clear();
    return 1;
}

// Checks the texts in their slots and the picture imported last as the
// kit checks a folder named `board`; every message in text() as the kit
// prints it; 1 when none is an error (the board's image then in output).
EXPORT(check_board) int check_board() {
    auto b = std::make_unique<board::board>();
    board::report r;
    const board::board_files files{as_text(banner), as_text(notice), as_text(names), as_text(eyes)};
    const bool good = board::load_board("board", files, picture, *b, r);
    text = r.lines();
    output.clear();
    if (!good) {
        checked.reset();
        return 0;
    }
    output = board::board_image(*b);
    checked = std::move(b);
    return 1;
}

// The MS-DOS program of the board checked last, from the template in its
// slot, into output; 0 with the reason in text().
EXPORT(write_program) int write_program() {
    text.clear();
    if (!checked) {
        text = "the board does not pass the check";
        return 0;
    }
    std::vector<uint8_t> exe;
    if (!kit::write_program(inputs[exe_template], kit::content_of(*checked), exe, text)) return 0;
    output = std::move(exe);
    return 1;
}

// The board's self-contained page from the template in its slot.
EXPORT(write_page) int write_page() {
    text.clear();
    if (!checked) {
        text = "the board does not pass the check";
        return 0;
    }
    std::string page;
    if (!kit::board_page(as_text(page_template), *checked, page, text)) return 0;
    output.assign(page.begin(), page.end());
    return 1;
}

// The board checked last as one of its BBS screens (`which` 0 the
// notice, 1 the picture; bbs_screens.h), its record dated `date`
// (CCYYMMDD as a number, the page's today), into output; 0 with the
// reason in text().
EXPORT(write_screen) int write_screen(int which, uint32_t date) {
    text.clear();
    if (!checked) {
        text = "the board does not pass the check";
        return 0;
    }
    if (which != 0 && which != 1) {
        text = "no such screen: 0 is the notice, 1 the picture";
        return 0;
    }
    const std::string day = date >= 10000101 && date <= 99991231 ? std::to_string(date) : "";
    std::string ans;
    if (which == 0 && !kit::notice_screen(*checked, day, ans, text)) return 0;
    if (which == 1) ans = kit::picture_screen(*checked, day);
    output.assign(ans.begin(), ans.end());
    return 1;
}

// The file name of screen `which`, for the download.
EXPORT(screen_name) const char* screen_name(int which) {
    return which == 0 ? kit::notice_screen_name : which == 1 ? kit::picture_screen_name : "";
}

// The board's MS-DOS program's name, for the file the page offers.
EXPORT(program_name) const char* program_name() { return checked ? checked->texts.program.c_str() : ""; }

// Why an image of `width` x `height` is not imported, as the kit says it
// of a file, or "" when it is.
EXPORT(image_size_problem) const char* image_size_problem(int width, int height) {
    text.clear();
    kit::small_enough(width, height, text);
    return text.c_str();
}

// The board's short name, which names the other downloads as it names
// `vorlanmere-kit build`'s files.
EXPORT(short_name) const char* short_name() {
    static std::string name;
    name = checked ? board::board_short_name(checked->texts) : "";
    return name.c_str();
}

// The band the banner runs through, in the picture's rows, which the
// page's frame view marks.
EXPORT(band_first_row) int band_first_row() { return board::band_first_row; }
EXPORT(band_last_row) int band_last_row() { return board::band_last_row; }

EXPORT(output_bytes) const uint8_t* output_bytes() { return output.data(); }
EXPORT(output_size) uint32_t output_size() { return static_cast<uint32_t>(output.size()); }
EXPORT(text_bytes) const char* text_bytes() { return text.data(); }
EXPORT(text_size) uint32_t text_size() { return static_cast<uint32_t>(text.size()); }
