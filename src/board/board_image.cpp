/*
 * Turns a board into one run of bytes and back. board_image writes the parts one after another;
 * read_board_image takes them in the same order through `reader`, testing each part before going
 * on to the next. Both get their texts from texts_of, so its order is part of the format. The
 * author and group are not carried, and reading leaves those of `b` alone.
 */
#include "board/board_image.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "board/played_board.h"

namespace board {

namespace {

constexpr char magic[4] = {'V', 'L', 'M', 'B'};
constexpr uint8_t format_version = 1;

// The texts in the image's order, of a board or of a const board.
template <class Board>
auto texts_of(Board& b) {
    // text_names and text_rooms are indexed alongside this array, so the three must keep the same
    // order.
    return std::array{&b.texts.scroll_text,      &b.texts.closing_lines[0], &b.texts.closing_lines[1],
                      &b.texts.closing_lines[2], &b.texts.title,            &b.texts.program};
}

constexpr const char* text_names[6] = {"the banner", "the notice's first line", "the notice's second line",
                                       "the notice's third line", "the title", "the program's name"};
// Each room counts the closing 0 of the advert's array, so a text may be at most one byte shorter.
constexpr std::size_t text_rooms[6] = {scroll_text_room,  closing_line_room, closing_line_room,
                                       closing_line_room, title_room,        program_room};

class reader {
public:
    explicit reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool take(void* out, std::size_t n) {
        // `at_` never passes the size, so the subtraction cannot wrap, as adding a huge `n` to
        // `at_` could. A refused take moves nothing.
        if (bytes_.size() - at_ < n) return false;
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool at_end() const { return at_ == bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> board_image(const board& b) {
    std::vector<uint8_t> out(magic, magic + 4);
    out.push_back(format_version);
    out.insert(out.end(), b.picture.begin(), b.picture.end());
    out.insert(out.end(), b.palette.begin(), b.palette.end());
    for (const std::string* text : texts_of(b)) {
        const auto size = static_cast<uint32_t>(text->size());
        // Lowest byte first: a length of 300 is written as 44, 1, 0, 0.
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(size >> shift));
        out.insert(out.end(), text->begin(), text->end());
    }
    return out;
}

bool read_board_image(std::span<const uint8_t> bytes, board& b, std::string& error) {
    if (bytes.size() > largest_board_image) return (error = "the board's image is longer than any board's"), false;
    reader in(bytes);
    char head[4];
    uint8_t version = 0;
    if (!in.take(head, 4) || std::memcmp(head, magic, 4) != 0 || !in.take(&version, 1))
        return (error = "not a board's image"), false;
    if (version != format_version)
        return (error = "a board's image of format " + std::to_string(version) + ", which this program does not know"),
               false;
    if (!in.take(b.picture.data(), b.picture.size()) || !in.take(b.palette.data(), b.palette.size()))
        return (error = "the board's image ends inside its picture"), false;
    if (std::any_of(b.palette.begin(), b.palette.end(), [](uint8_t level) { return level > 63; }))
        return (error = "the board's palette has a level above 63"), false;
    for (int n = 0; n < 6; ++n) {
        uint8_t size_bytes[4];
        if (!in.take(size_bytes, 4)) return (error = "the board's image ends before " + std::string(text_names[n])), false;
        // The top byte is made unsigned before its shift, since 128 or more shifted by 24 would
        // not fit an int.
        const uint32_t size = size_bytes[0] | size_bytes[1] << 8 | size_bytes[2] << 16 | uint32_t{size_bytes[3]} << 24;
        // Tested before the text is given its size, so a false length of 4 billion allocates
        // nothing.
        if (size >= text_rooms[n])
            return (error = std::string(text_names[n]) + " is " + std::to_string(size) + " bytes long, more than the " +
                            std::to_string(text_rooms[n] - 1) + " the advert has room for"),
                   false;
        std::string& text = *texts_of(b)[n];
        text.assign(size, '\0');
        if (!in.take(text.data(), size)) return (error = "the board's image ends inside " + std::string(text_names[n])), false;
        if (text.find('\0') != std::string::npos) return (error = std::string(text_names[n]) + " holds a 0 byte"), false;
    }
    // The banner is the one text that must not be empty; the other five may have length 0.
    if (b.texts.scroll_text.empty()) return (error = "the banner is empty"), false;
    if (!in.at_end()) return (error = "the board's image goes on after its last text"), false;
    return true;
}

}  // namespace board
