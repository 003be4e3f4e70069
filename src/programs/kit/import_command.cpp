/*
 * Makes the picture of a folder from an image file, and previews a folder's picture with its eyes
 * painted on. read_crop and read_focus turn typed text into a framing. import_picture wraps
 * import_checked, which checks the output folder, reads and frames the image, makes the picture,
 * checks it with the folder's eyes and only then writes. show_eyes paints and checks in the same
 * way, but on the picture.png already in the folder. Both return 0 on success and 1 after
 * reporting to stderr; results go to stdout.
 */
#include "programs/kit/import_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "board/eyes_file.h"
#include "board/picture_rules.h"
#include "kit/folder_output.h"
#include "kit/image_file.h"
#include "kit/preview.h"

namespace kit {

namespace {

// `count` whole numbers separated by commas, and nothing else.
bool numbers(std::string_view value, int count, std::vector<int>& out) {
    out.clear();
    for (std::size_t at = 0; static_cast<int>(out.size()) < count; ++at) {
        // After the last comma find gives npos, which min turns into the end of the text. For "1,"
        // the second pass starts right at that end and gets an empty part, which is refused.
        const std::size_t end = std::min(value.find(',', at), value.size());
        const std::string_view part = value.substr(at, end - at);
        // Six digits at most keep the value to 999999, so std::stoi can neither overflow nor
        // throw. Signs and spaces are refused as well, so no number is negative.
        if (part.empty() || part.size() > 6 || part.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        out.push_back(std::stoi(std::string(part)));
        at = end;
        // The text must end exactly with the last number. With count 2, "5" ends too early and
        // "1,2,3" has text left after the 2; both fail here.
        if ((end == value.size()) != (static_cast<int>(out.size()) == count)) return false;
    }
    return true;
}

void note(const std::string& where, const std::string& text) {
    std::fprintf(stderr, "%s: note: %s\n", where.c_str(), text.c_str());
}

// What reading the image changed, for the sysop to know.
void note_facts(const std::string& image, const image_facts& facts) {
    if (facts.orientation != 1)
        note(image, "turned upright, as its EXIF orientation " + std::to_string(facts.orientation) + " says");
    if (facts.cmyk) note(image, "converted from CMYK to RGB");
    if (facts.flattened) note(image, "transparency flattened onto black");
    if (facts.damaged) note(image, "the JPEG holds damaged data, which may show as smeared blocks");
}

// "a/b.png" gives "a", a bare "b.png" gives ".", and "/b.png" gives "/" rather than an empty name.
std::string folder_of(const std::string& picture) {
    const std::size_t slash = picture.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : picture.substr(0, slash);
}

// A file's folder is looked for before the image is read, so that a
// mistyped one is told of at once, not after the work and its notes.
bool folder_is_there(const std::string& file, std::string& error) {
    const std::string folder = folder_of(file);
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    // Asked again only to choose the message: the path exists but is no folder, or stat failed.
    error = ::stat(folder.c_str(), &info) == 0
                ? folder + " is not a folder: name a file in a folder"
                : "there is no folder " + folder + " to write it in: make the folder first, or name another";
    return false;
}

int import_checked(const import_request& request) {
    std::string error;
    // An empty name is passed over, so a request without a preview gets through.
    for (const std::string& file : {request.picture, request.preview}) {
        if (file.empty() || folder_is_there(file, error)) continue;
        std::fprintf(stderr, "%s: error: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    if (!may_write_in_folder(request.picture, error, "import")) {
        std::fprintf(stderr, "%s: error: %s\n", request.picture.c_str(), error.c_str());
        return 1;
    }
    rgb_image image;
    image_facts facts;
    frame f;
    const auto share = [&](int width, int height) { return least_share(width, height, request.choice); };
    // The order matters: frame_of needs the full size that read_image puts into facts, and || runs
    // it only once the reading has succeeded.
    if (!read_image(request.image, image, facts, error, share) ||
        !frame_of(facts.full_width, facts.full_height, request.choice, f, error)) {
        std::fprintf(stderr, "%s: error: %s\n", request.image.c_str(), error.c_str());
        return 1;
    }
    // The frame in the pixels read, which may be fewer than the image's.
    const double sx = static_cast<double>(image.width) / facts.full_width;
    const double sy = static_cast<double>(image.height) / facts.full_height;
    // frame_of worked in full-size pixels. If an image 4000 wide was read as 1000, sx is 0.25 and
    // a left edge of 400 becomes 100.
    f = {f.left * sx, f.top * sy, f.width * sx, f.height * sy};
    note_facts(request.image, facts);
    png_file::indexed_image picture;
    std::vector<std::string> notes;
    if (!make_picture(image, f, picture, notes, error)) {
        std::fprintf(stderr, "%s: error: %s\n", request.image.c_str(), error.c_str());
        return 1;
    }
    for (const std::string& text : notes) note(request.image, text);
    // Checked as the advert will show it: with the folder's eyes.
    board::report r;
    std::vector<board::eye_place> eyes;
    // The result is not tested here; whatever read_eyes puts into r is printed and judged together
    // with the findings of check_picture.
    board::read_eyes(folder_of(request.picture), eyes, r);
    // The eyes go onto a copy, since the picture file is written without them; only the check and
    // the preview see them.
    png_file::indexed_image shown = picture;
    board::paint_eyes(shown, eyes);
    board::check_picture(shown, request.picture, r);
    r.print(stderr);
    if (r.has_errors()) return 1;
    if (!request.preview.empty() && !write_preview(request.preview, shown, error)) {
        std::fprintf(stderr, "vorlanmere-kit: error: %s\n", error.c_str());
        return 1;
    }
    // Written last, so that a failed check or preview leaves an existing picture file as it was.
    if (!png_file::write_indexed(request.picture, picture, error)) {
        std::fprintf(stderr, "vorlanmere-kit: error: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: made from %s (%d x %d)\n", request.picture.c_str(), request.image.c_str(), facts.full_width,
                facts.full_height);
    return 0;
}

}  // namespace

bool read_crop(std::string_view value, framing& choice, std::string& error) {
    std::vector<int> n;
    // X and Y may be 0, but an empty area is refused. Whether the area lies inside the image can't
    // be told here, as no image is read yet. On failure choice keeps its old value.
    if (!numbers(value, 4, n) || n[2] == 0 || n[3] == 0) {
        error = "give the part to keep as X,Y,WIDTH,HEIGHT in the image's pixels, e.g. 100,40,800,600";
        return false;
    }
    choice.crop = framing::area{n[0], n[1], n[2], n[3]};
    return true;
}

bool read_focus(std::string_view value, framing& choice, std::string& error) {
    std::vector<int> n;
    if (!numbers(value, 2, n)) {
        error = "give the point to keep in the middle as X,Y in the image's pixels, e.g. 400,250";
        return false;
    }
    choice.focus = framing::point{n[0], n[1]};
    return true;
}

// The readers bound what an image may cost; a machine with less memory
// than that still gets a message, not an abort.
int import_picture(const import_request& request) {
    // Only std::bad_alloc is turned into a message; any other exception passes on to the caller.
    try {
        return import_checked(request);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: error: not enough memory to import it: give a smaller copy of the image\n",
                     request.image.c_str());
        return 1;
    }
}

int show_eyes(const std::string& folder) {
    board::report r;
    std::vector<board::eye_place> eyes;
    png_file::indexed_image picture;
    std::string error;
    const std::string file = folder + "/picture.png";
    const std::string preview = folder + "/eyes-preview.png";
    // Asked before anything is read, so a refusal comes first, even for a folder whose eyes.txt
    // turns out to name no eyes.
    if (!may_write_in_folder(preview, error, "run eyes")) {
        std::fprintf(stderr, "%s: error: %s\n", preview.c_str(), error.c_str());
        return 1;
    }
    if (!board::read_eyes(folder, eyes, r) || !board::read_picture_file(file, picture, r)) {
        r.print(stderr);
        return 1;
    }
    // Painted in place, unlike in import_checked, because this picture is never written back to
    // picture.png.
    board::paint_eyes(picture, eyes);
    board::check_picture(picture, file, r);
    r.print(stderr);
    if (r.has_errors()) return 1;
    // Without eyes no preview is written, and an eyes-preview.png from an earlier run stays as it
    // is. This still counts as success.
    if (eyes.empty()) {
        std::printf("%s: no eyes.txt names eyes: the picture shows the eyes painted in it, if any\n", folder.c_str());
        return 0;
    }
    for (const board::eye_place& e : eyes)
        std::printf("%s/eyes.txt:%d: %s eye at (%d, %d), its pupil turning %s\n", folder.c_str(), e.line,
                    e.big ? "big" : "small", e.x, e.y,
                    e.side == board::eye_side::left ? "counter-clockwise" : "clockwise");
    if (!write_preview(preview, picture, error)) {
        std::fprintf(stderr, "vorlanmere-kit: error: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: the picture with its eyes, as the advert starts\n", preview.c_str());
    return 0;
}

}  // namespace kit
