/*
 * Fills a new board folder from the files embedded in the kit, plus a README held here as a
 * string. Control starts in write_starting_folder, which vets the target, writes the README, then
 * each embedded file in turn. The picture goes out byte for byte, while the texts pass through
 * marked_text, which hands them line by line to mark_line. The rules for what gets marked depend
 * on the file's name. A failed write undoes the files written before it.
 */
#include "kit/starting_folder.h"

#include <cctype>
#include <filesystem>
#include <sstream>
#include <vector>

#include "base/output_file.h"

namespace kit {

namespace {

// Written without passing through marked_text, so the << and >> it explains stay as they are; it
// must change together with the marks mark_line sets.
const char readme[] =
    "This folder is one board's advert. Make it yours, then build its programs:\n"
    "\n"
    "    vorlanmere-kit import IMAGE this/folder/picture.png\n"
    "        your photo or drawing (PNG or JPEG) as the advert's picture\n"
    "    (edit banner.txt, notice.txt and board.txt, below)\n"
    "    vorlanmere-kit check this/folder\n"
    "        what the advert cannot use, and what to change\n"
    "    vorlanmere-kit build this/folder\n"
    "        the board's web page (one file that plays in a browser), its\n"
    "        animated GIF, its MS-DOS program and its BBS screens, in\n"
    "        this/folder/out/\n"
    "    vorlanmere --board this/folder\n"
    "        to watch it in a window\n"
    "\n"
    "From the project's source, the advert's programs can also be built with\n"
    "the board compiled in: cmake -S SOURCE -B build -DVORLANMERE_ADVERT=this/folder\n"
    "\n"
    "picture.png  320 x 200 pixels, 8-bit indexed, with its palette. Make one\n"
    "             from a photo or drawing with:\n"
    "                 vorlanmere-kit import IMAGE this/folder/picture.png\n"
    "             Entries 0-15 are the text colours, 48-51 and 52-57 the eyes\n"
    "             whose colours rotate, 160, 170, ... 230 the banner's colours;\n"
    "             rows 19-26 must be dark enough for the banner.\n"
    "banner.txt   the scrolling banner's items, one a line. Letters, digits and\n"
    "             signs of ASCII and the little pictures of code page 437\n"
    "             (such as the smileys); between items the advert puts an arrow.\n"
    "notice.txt   the three lines left on the screen at the end: the board's\n"
    "             name and number in their frames, and the credit line; any\n"
    "             characters of code page 437, up to 80 a line.\n"
    "board.txt    the window's title and the MS-DOS program's name; lines\n"
    "             author = ... and group = ... may name who made the board's\n"
    "             BBS screens (NOTICE.ANS, PICTURE.ANS), for their records.\n"
    "\n"
    "The texts between << and >> are Vorlanmere's: write your board's own in\n"
    "their place, and remove the marks. All texts are UTF-8.\n";

// The cast matters because isalnum is undefined for negative values, which bytes of non-ASCII
// UTF-8 characters have where char is signed.
bool is_letter_or_digit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string mark_line(const std::string& file, const std::string& line) {
    if (line.empty()) return line;
    if (file == "banner.txt") return "<<" + line + ">>";
    // Only the span from the first to the last letter or digit is marked, so frame characters stay
    // outside: "[ Vor 12 ]" gives first 2 and last 8, hence "[ <<Vor 12>> ]".
    if (file == "notice.txt") {
        size_t first = 0, last = line.size();
        while (first < line.size() && !is_letter_or_digit(line[first])) ++first;
        while (last > first && !is_letter_or_digit(line[last - 1])) --last;
        // A line of pure ornament has no letter or digit: first runs up to last, and the line
        // stays unmarked.
        if (first == last) return line;
        return line.substr(0, first) + "<<" + line.substr(first, last - first) + ">>" + line.substr(last);
    }
    if (file == "board.txt" && line.rfind("title", 0) == 0) {
        // For "title = My Board" the search starts at the "=" in position 6 and stops at 8, giving
        // "title = <<My Board>>". Without a "=" or a value it finds npos, and the line is left
        // alone.
        const size_t value = line.find_first_not_of(" =", line.find('='));
        if (value != std::string::npos) return line.substr(0, value) + "<<" + line.substr(value) + ">>";
    }
    return line;
}

}  // namespace

// Every line comes out ending in a newline, even a last one that had none; empty text stays empty.
std::string marked_text(const std::string& file, const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) out += mark_line(file, line) + "\n";
    return out;
}

bool write_starting_folder(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Remembered for the rollback too: a folder that was already there, though empty, is kept on
    // failure.
    const bool existed = fs::exists(folder, ec);
    if (existed && !fs::is_directory(folder, ec)) {
        error = folder + (fs::is_regular_file(folder, ec) ? " is a file" : " exists and is not a folder") +
                ": name a new folder";
        return false;
    }
    if (existed && !fs::is_empty(folder, ec)) {
        error = folder + " exists and is not an empty folder: name a new one";
        return false;
    }
    if (!existed && !fs::create_directories(folder, ec)) {
        error = "cannot make the folder " + folder + ": " + ec.message();
        return false;
    }
    std::vector<std::string> written;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = folder + "/" + name;
        if (!base::write_whole_file(path, bytes, error)) return false;
        written.push_back(path);
        return true;
    };
    bool done = write("README.txt", readme);
    for (int i = 0; done && i < starting_file_count; ++i) {
        const embedded_file& f = starting_files[i];
        // The explicit size keeps zero bytes, which a PNG contains.
        const std::string bytes(reinterpret_cast<const char*>(f.bytes), f.size);
        done = write(f.name, std::string(f.name) == "picture.png" ? bytes : marked_text(f.name, bytes));
    }
    if (done) return true;
    // Failures here go to ec, so error still holds the reason the write failed.
    for (const std::string& path : written) fs::remove(path, ec);
    // Comes after the files because remove does not delete a folder that still has something in
    // it.
    if (!existed) fs::remove(folder, ec);
    return false;
}

}  // namespace kit
