/*
 * Writes a board into the block that ends an MS-DOS template's load image, and reads it back from
 * such a program. Both ways go through load_image, which checks the MZ header, then find_block,
 * and both hold the board to board_fits. write_program keeps what comes before the block, makes a
 * new block as long as the banner needs and sets the sizes in both headers to match. read_program
 * copies nothing: its result points into the bytes it was given, which must outlive it.
 */
#include "kit/exe_writer.h"

#include <algorithm>
#include <fstream>

#include "dos/board_block.h"
#include "base/output_file.h"

namespace kit {

namespace {

// The MZ header's fields, as byte offsets.
constexpr std::size_t last_page_field = 2;    // bytes in the last 512-byte page, 0 for a full one
constexpr std::size_t pages_field = 4;        // 512-byte pages, header included
constexpr std::size_t relocations_field = 6;  // entries in the relocation table
constexpr std::size_t header_field = 8;       // header size in paragraphs
constexpr std::size_t min_alloc_field = 10;   // paragraphs needed past the image
constexpr std::size_t mz_fields_end = 28;
// MS-DOS puts this many bytes in front of the load image, so they count towards the memory a
// program needs.
constexpr std::size_t program_segment_prefix = 256;

// The position in this table is the item's number, which slot_sizes, put_item and read_program
// share: name, three notice lines, palette, picture, banner. The banner comes last because the
// block's length varies with it.
constexpr uint32_t slot_offsets[BOARD_BLOCK_ITEMS] = {
    BOARD_NAME_OFFSET,    BOARD_NOTICE_1_OFFSET, BOARD_NOTICE_2_OFFSET, BOARD_NOTICE_3_OFFSET,
    BOARD_PALETTE_OFFSET, BOARD_PICTURE_OFFSET,  BOARD_BANNER_OFFSET};

constexpr uint32_t slot_sizes[BOARD_BLOCK_ITEMS] = {
    BOARD_NAME_SLOT,    BOARD_NOTICE_SLOT,  BOARD_NOTICE_SLOT, BOARD_NOTICE_SLOT,
    BOARD_PALETTE_SIZE, BOARD_PICTURE_SIZE, BOARD_BANNER_SLOT};

// Little-endian, from the highest byte down: the bytes 34 12 (hex) give 0x1234. The caller sees to
// it that the bytes are there.
uint32_t read_le(std::span<const uint8_t> bytes, std::size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

void write_le(std::span<uint8_t> bytes, std::size_t at, int size, uint32_t value) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> 8 * i);
}

// The block header at `at` of `image`, if it is one of this layout that
// says it begins there and ends with the image.
bool block_at(std::span<const uint8_t> image, std::size_t at) {
    // `at` must not lie past the image, or the unsigned difference would wrap. A block has room
    // for at least the banner's closing zero.
    if (image.size() - at < BOARD_BANNER_OFFSET + 1) return false;
    // The magic number alone could turn up elsewhere in the program, so the block must also state
    // its own offset and reach exactly to the image's end.
    if (read_le(image, at, 4) != BOARD_BLOCK_MAGIC_LOW || read_le(image, at + 4, 4) != BOARD_BLOCK_MAGIC_HIGH ||
        read_le(image, at + 8, 2) != BOARD_BLOCK_VERSION || read_le(image, at + 10, 2) != BOARD_BLOCK_HEADER_SIZE ||
        read_le(image, at + BOARD_BLOCK_START_FIELD, 4) != at ||
        read_le(image, at + BOARD_BLOCK_SIZE_FIELD, 4) != image.size() - at)
        return false;
    // Each item's record is 8 bytes, the offset and then the length. With the offsets known to
    // equal the table's, read_program can use the table.
    for (int i = 0; i < BOARD_BLOCK_ITEMS; ++i)
        if (read_le(image, at + BOARD_BLOCK_ITEMS_FIELD + 8 * i, 4) != slot_offsets[i]) return false;
    return true;
}

// The load image of an MZ file with no relocations, as long as its header
// says; empty, with the reason, otherwise.
std::span<const uint8_t> load_image(std::span<const uint8_t> exe, std::string& error) {
    if (exe.size() < mz_fields_end || exe[0] != 'M' || exe[1] != 'Z') {
        error = "not an MS-DOS program (no MZ header)";
        return {};
    }
    const std::size_t pages = read_le(exe, pages_field, 2), last = read_le(exe, last_page_field, 2);
    // 3 pages with 100 bytes in the last make 2 * 512 + 100 = 1124 bytes; with 0 there, the last
    // page is full and they make 1536. A page count of 0 can wrap here and is refused below.
    const std::size_t size = last == 0 ? pages * 512 : (pages - 1) * 512 + last;
    const std::size_t header = read_le(exe, header_field, 2) * 16;
    if (pages == 0 || last >= 512 || size != exe.size() || header < mz_fields_end || header > size) {
        error = "the MZ header's sizes do not match the file: a damaged file";
        return {};
    }
    // An empty span is the callers' failure: a header as long as the file
    // must say so itself.
    if (header == size) {
        error = "its MZ header takes the whole file, " + std::to_string(size) +
                " bytes, and leaves no program after it: a damaged file";
        return {};
    }
    if (read_le(exe, relocations_field, 2) != 0) {
        error = "a program with relocations, not the advert's template";
        return {};
    }
    return exe.subspan(header);
}

// Where the block begins in `image`: its offset, or the image's size when
// it has none.
std::size_t find_block(std::span<const uint8_t> image) {
    std::size_t at = 0;
    while (at < image.size() && !block_at(image, at)) at += 16;
    // The steps of 16 can overshoot: in an image of 100 bytes without a block, `at` ends at 112
    // and is brought back to 100, the value callers compare with.
    return std::min(at, image.size());
}

bool text_fits(std::string_view text, std::size_t slot, const char* what, std::string& error) {
    // A text as long as its slot is refused too, since the slot's last byte is kept for the
    // closing zero.
    if (text.size() >= slot || text.find('\0') != std::string_view::npos) {
        error = std::string(what) + " does not fit the board block: at most " + std::to_string(slot - 1) +
                " bytes, none of them 0";
        return false;
    }
    return true;
}

// put_item copies without checking any size, so write_program must call this first. An empty
// banner is refused because read_program takes it as the mark of an unfilled template.
bool board_fits(const board_content& board, std::string& error) {
    if (board.picture.size() != BOARD_PICTURE_SIZE) {
        error = "the picture has " + std::to_string(board.picture.size()) + " pixels, not 320 x 200";
        return false;
    }
    if (board.palette.size() != BOARD_PALETTE_SIZE ||
        std::any_of(board.palette.begin(), board.palette.end(), [](uint8_t level) { return level > 63; })) {
        error = "the palette is not 256 entries of DAC levels 0 to 63";
        return false;
    }
    if (board.banner.empty()) {
        error = "the banner is empty";
        return false;
    }
    if (board.program.empty()) {
        error = "the program has no name";
        return false;
    }
    // The 9 is the 8 characters of an MS-DOS file name and a zero. Notice lines, unlike the banner
    // and the name, may be empty.
    return text_fits(board.banner, longest_banner + 1, "the banner", error) &&
           text_fits(board.program, 9, "the program's name", error) &&
           text_fits(board.notice[0], BOARD_NOTICE_SLOT, "the notice's first line", error) &&
           text_fits(board.notice[1], BOARD_NOTICE_SLOT, "the notice's second line", error) &&
           text_fits(board.notice[2], BOARD_NOTICE_SLOT, "the notice's third line", error);
}

void put_item(std::span<uint8_t> block, int item, std::span<const uint8_t> bytes) {
    // The block starts out as zeros, so whatever a text leaves of its slot closes it. Only the
    // length is written to the record; the offset came with the template's block header.
    std::copy(bytes.begin(), bytes.end(), block.begin() + slot_offsets[item]);
    write_le(block, BOARD_BLOCK_ITEMS_FIELD + 8 * item + 4, 4, static_cast<uint32_t>(bytes.size()));
}

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Far more than the template's size: a larger file is not one.
constexpr std::size_t largest_template = 1 << 20;

}  // namespace

bool read_template(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = base::system_error(path);
        return false;
    }
    // One byte more than the limit is asked for, so that a file that is too large shows itself
    // without being read whole.
    bytes.resize(largest_template + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer leaves the stream in a failed state, which is the usual case;
    // the count of bytes read is what matters.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > largest_template) {
        error = path + ": more than " + std::to_string(largest_template >> 20) +
                " MB, far larger than any of the advert's MS-DOS programs or their templates: not one of them";
        bytes.clear();
        return false;
    }
    return true;
}

bool write_program(std::span<const uint8_t> template_exe, const board_content& board, std::vector<uint8_t>& exe,
                   std::string& error) {
    const std::span<const uint8_t> image = load_image(template_exe, error);
    if (image.empty()) return false;
    const std::size_t at = find_block(image);
    if (at == image.size()) {
        error = "no board block in it: not the advert's template";
        return false;
    }
    if (!board_fits(board, error)) return false;

    const std::size_t header = template_exe.size() - image.size();
    // Room for the banner and its zero, rounded up to a whole paragraph: 1000 bytes would become
    // 1008.
    const std::size_t block_size = (BOARD_BANNER_OFFSET + board.banner.size() + 1 + 15) / 16 * 16;
    const std::size_t size = header + at + block_size;
    // Nothing of the board lies past the image: the allocation fields stay
    // the template's, what the program itself needs past its image.
    const std::size_t min_alloc = read_le(template_exe, min_alloc_field, 2);
    if (program_segment_prefix + size - header + 16 * min_alloc > largest_load) {
        error = "the program would need more memory than MS-DOS has for it";
        return false;
    }

    std::vector<uint8_t> out(size, 0);
    std::copy(template_exe.begin(), template_exe.begin() + static_cast<std::ptrdiff_t>(header + at), out.begin());
    const std::span<uint8_t> block = std::span(out).subspan(header + at);
    // The template's block header carries over the magic number, version, start and item offsets;
    // the block's size and the items' lengths are then set anew.
    std::copy(image.begin() + static_cast<std::ptrdiff_t>(at),
              image.begin() + static_cast<std::ptrdiff_t>(at + BOARD_BLOCK_HEADER_SIZE), block.begin());
    write_le(block, BOARD_BLOCK_SIZE_FIELD, 4, static_cast<uint32_t>(block_size));
    put_item(block, 0, bytes_of(board.program));
    for (int line = 0; line < 3; ++line) put_item(block, 1 + line, bytes_of(board.notice[line]));
    put_item(block, 4, board.palette);
    put_item(block, 5, board.picture);
    put_item(block, 6, bytes_of(board.banner));

    // The reverse of load_image's sum: 1124 bytes give 100 in the last page and 3 pages, 1536 give
    // 0 and 3.
    write_le(out, last_page_field, 2, static_cast<uint32_t>(size % 512));
    write_le(out, pages_field, 2, static_cast<uint32_t>((size + 511) / 512));
    exe = std::move(out);
    return true;
}

bool read_program(std::span<const uint8_t> exe, board_content& board, std::string& error) {
    const std::span<const uint8_t> image = load_image(exe, error);
    if (image.empty()) return false;
    const std::size_t at = find_block(image);
    if (at == image.size()) {
        error = "no board block in it: not a board's MS-DOS program";
        return false;
    }
    const std::span<const uint8_t> block = image.subspan(at);
    std::span<const uint8_t> items[BOARD_BLOCK_ITEMS];
    for (int i = 0; i < BOARD_BLOCK_ITEMS; ++i) {
        // block_at has checked the offsets; the banner's slot ends with
        // the block, whose size is the image's rest.
        const std::size_t length = read_le(block, BOARD_BLOCK_ITEMS_FIELD + 8 * i + 4, 4);
        // The second test matters for the banner: its slot in the table is the longest allowed,
        // while the block in the file may end sooner.
        if (length > slot_sizes[i] || length > block.size() - slot_offsets[i]) {
            error = "the board block's item " + std::to_string(i + 1) + " is longer than its slot: a damaged file";
            return false;
        }
        items[i] = block.subspan(slot_offsets[i], length);
    }
    if (items[6].empty()) {
        error = "its board block is empty: the template, not a board's program";
        return false;
    }
    const auto text = [](std::span<const uint8_t> bytes) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    const board_content read{items[5], items[4], text(items[6]), {text(items[1]), text(items[2]), text(items[3])},
                             text(items[0])};
    // Checked before it is handed over, so `board` stays as it was when the file is refused.
    if (!board_fits(read, error)) return false;
    board = read;
    return true;
}

}  // namespace kit
