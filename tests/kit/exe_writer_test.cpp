// The board's MS-DOS program written from the template: the block and the
// MZ header it gets, the longest board the checker passes, and templates
// and boards the writer must refuse.
#include "kit/exe_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "advert/closing_screen.h"
#include "board_names.h"
#include "display/display.h"
#include "dos/board_block.h"
#include "effects/banner.h"

namespace {

// EXPECT_TRUE is used because the ASSERT macros return void and cannot stand in a function with a
// result. A file that does not open fails the test and gives an empty vector, with which the
// caller goes on.
std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Low byte first, as the MZ header stores its words: the bytes 0x34 0x12 give 0x1234. Nothing
// checks the bounds, so at + 1 must lie inside the bytes.
uint32_t word_at(const std::vector<uint8_t>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

// Two words, the low one first, so at + 3 must lie inside the bytes.
uint32_t long_at(const std::vector<uint8_t>& bytes, std::size_t at) {
    return word_at(bytes, at) | word_at(bytes, at + 2) << 16;
}

// Read once, on the first call, and then shared as a const reference; a test that needs a changed
// template changes a copy.
const std::vector<uint8_t>& template_exe() {
    static const std::vector<uint8_t> bytes = read_file(DOS_TEMPLATE);
    return bytes;
}

// Vorlanmere's board as the hosts have it compiled in.
kit::board_content vorlanmere() {
    return {std::span(picture),
            std::span(picture_palette),
            scroll_text,
            {closing_line_1, closing_line_2, closing_line_3},
            dos_program_name};
}

// A picture and a palette of just the sizes the writer takes: 320 x 200 pixels and 256 entries of
// three levels. 63 is the highest level it accepts; the refusal test below sets one level to 64
// and expects an error.
struct picture_data {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(64000, 7);
    std::vector<uint8_t> palette = std::vector<uint8_t>(768, 63);
};

// Where the block begins in the file, from its own header.
std::size_t block_start(const std::vector<uint8_t>& exe) {
    // The word at 8 gives the header's length in paragraphs of 16 bytes: a 2 there puts the start
    // of the program's image at byte 32.
    const std::size_t header = word_at(exe, 8) * 16;
    // The block starts on a paragraph, so steps of 16 are enough. The magic alone does not settle
    // it: the start field must also hold the block's own distance from the end of the header, so
    // that the same bytes elsewhere are not taken for the block.
    for (std::size_t at = header; at + 16 <= exe.size(); at += 16)
        if (long_at(exe, at) == BOARD_BLOCK_MAGIC_LOW && long_at(exe, at + 4) == BOARD_BLOCK_MAGIC_HIGH &&
            long_at(exe, at + BOARD_BLOCK_START_FIELD) == at - header)
            return at;
    // The failure is recorded, but the caller is not stopped and gets 0 as the block's place.
    ADD_FAILURE() << "no board block";
    return 0;
}

// Reads up to the first 0 byte, so comparing the result with a text also checks that the writer
// ended that text in its slot.
std::string text_in_slot(const std::vector<uint8_t>& exe, std::size_t block, std::size_t offset) {
    return reinterpret_cast<const char*>(exe.data() + block + offset);
}

// The two files are compared whole, so this fails as well when the build made its program from
// another template or another board.
TEST(exe_writer, vorlanmeres_program_is_the_template_with_the_compiled_in_board) {
    std::vector<uint8_t> exe;
    std::string error;
    ASSERT_TRUE(kit::write_program(template_exe(), vorlanmere(), exe, error)) << error;
    EXPECT_EQ(exe, read_file(DOS_PROGRAM)) << "the build's program is not the writer's";
}

TEST(exe_writer, the_block_holds_the_board_and_the_header_says_where) {
    std::vector<uint8_t> exe;
    std::string error;
    ASSERT_TRUE(kit::write_program(template_exe(), vorlanmere(), exe, error)) << error;
    const std::size_t block = block_start(exe);
    // The writer fills the block where the template has it and never moves it.
    ASSERT_EQ(block, block_start(template_exe()));
    // Everything before the block is the template's, but the file's size.
    EXPECT_TRUE(std::equal(exe.begin() + 6, exe.begin() + static_cast<std::ptrdiff_t>(block),
                           template_exe().begin() + 6));
    // The header counts 512-byte pages, the last one included even if it is partly used, and gives
    // the bytes used in that last page, with 0 for a full one. A file of 1000 bytes has 2 pages
    // and 488: 512 + 488. One of 1024 has 2 pages and 0: 512 + 512.
    const std::size_t pages = word_at(exe, 4), last = word_at(exe, 2);
    EXPECT_EQ((pages - 1) * 512 + (last ? last : 512), exe.size());
    EXPECT_EQ(exe.size() % 16, 0u);
    // The size field runs from the block's first byte to the end of the file, so nothing may
    // follow the block.
    EXPECT_EQ(long_at(exe, block + BOARD_BLOCK_SIZE_FIELD), exe.size() - block);

    const std::size_t text_length = std::strlen(scroll_text);
    // The order is that of the block's own table, since the loop compares entry i with items[i].
    // Later tests rely on the same numbers: the name is entry 0, the picture 5 and the banner 6.
    const struct {
        std::size_t offset;
        std::size_t length;
        const void* bytes;
    } items[BOARD_BLOCK_ITEMS] = {
        {BOARD_NAME_OFFSET, std::strlen(dos_program_name), dos_program_name},
        {BOARD_NOTICE_1_OFFSET, std::strlen(closing_line_1), closing_line_1},
        {BOARD_NOTICE_2_OFFSET, std::strlen(closing_line_2), closing_line_2},
        {BOARD_NOTICE_3_OFFSET, std::strlen(closing_line_3), closing_line_3},
        {BOARD_PALETTE_OFFSET, 768, picture_palette},
        {BOARD_PICTURE_OFFSET, 64000, picture},
        {BOARD_BANNER_OFFSET, text_length, scroll_text},
    };
    for (int i = 0; i < BOARD_BLOCK_ITEMS; ++i) {
        SCOPED_TRACE(i);
        // An entry takes 8 bytes, the item's offset from the block's start and then its length, so
        // the picture's entry begins 40 bytes into the table and its length 44.
        EXPECT_EQ(long_at(exe, block + BOARD_BLOCK_ITEMS_FIELD + 8 * i), items[i].offset);
        EXPECT_EQ(long_at(exe, block + BOARD_BLOCK_ITEMS_FIELD + 8 * i + 4), items[i].length);
        EXPECT_EQ(std::memcmp(exe.data() + block + items[i].offset, items[i].bytes, items[i].length), 0);
    }
    // The recorded length leaves out the terminator, which must still follow the text.
    EXPECT_EQ(exe[block + BOARD_BANNER_OFFSET + text_length], 0);
}

// The longest texts the checker lets through: a 65 535-byte banner, its
// separators counted, notice lines of 80 columns and the name of eight.
TEST(exe_writer, the_longest_board_fits_the_block_and_memory) {
    const picture_data data;
    // The notice lines come to 82, 83 and 81 bytes with their line ends. 83 still passes here,
    // while the refusal test below expects 84 to fail.
    const std::string banner(kit::longest_banner, 'x');
    const std::string line_1 = std::string(80, '\xDB') + "\n\r", line_2 = std::string(80, 'A') + "\n\n\r",
                      line_3 = std::string(80, 'z') + "\n";
    const kit::board_content board{data.pixels, data.palette, banner, {line_1, line_2, line_3}, "ABCDEFGH"};
    std::vector<uint8_t> exe;
    std::string error;
    ASSERT_TRUE(kit::write_program(template_exe(), board, exe, error)) << error;
    const std::size_t block = block_start(exe);
    // The banner and its 0 make 65 536 bytes, a multiple of 16, so the file ends at the terminator
    // with no padding behind it.
    EXPECT_EQ(exe.size(), block + BOARD_BANNER_OFFSET + kit::longest_banner + 1);
    EXPECT_EQ(exe.back(), 0) << "the banner's terminator";
    EXPECT_EQ(text_in_slot(exe, block, BOARD_NAME_OFFSET), "ABCDEFGH");
    EXPECT_EQ(text_in_slot(exe, block, BOARD_NOTICE_1_OFFSET), line_1);
    EXPECT_EQ(text_in_slot(exe, block, BOARD_NOTICE_2_OFFSET), line_2);
    EXPECT_EQ(text_in_slot(exe, block, BOARD_NOTICE_3_OFFSET), line_3);
    // DOS loads the image behind a 256-byte program segment prefix, and
    // gives it the allocation fields' paragraphs past it.
    const std::size_t header = word_at(exe, 8) * 16;
    // The word at 10 is the least number of extra paragraphs the program needs past its image. The
    // header itself is not loaded, so its bytes are taken off the file's size.
    const std::size_t load = 256 + exe.size() - header + 16 * word_at(exe, 10);
    // 0x90000 is 589 824 bytes, or 576 KB, which is 64 KB less than the 640 KB of conventional
    // memory.
    EXPECT_LE(load, 0x90000u);
    // Both allocation fields count from the end of the image, so a longer block moves that memory
    // up without changing the numbers.
    EXPECT_EQ(word_at(exe, 10), word_at(template_exe(), 10));
    EXPECT_EQ(word_at(exe, 12), word_at(template_exe(), 12));
    const std::size_t pages = word_at(exe, 4), last = word_at(exe, 2);
    EXPECT_EQ((pages - 1) * 512 + (last ? last : 512), exe.size());
}

// A board's program is a template too: written again with another board,
// it is that board's program, whatever was in it before.
TEST(exe_writer, a_programs_block_is_replaced_whole) {
    const picture_data data;
    // Long on purpose, so that bytes of the first banner left behind, or a file size not set anew,
    // would show in the comparison.
    const std::string long_banner(40000, 'L');
    const kit::board_content first{data.pixels, data.palette, long_banner, {"a\n\r", "b\n\n\r", "c\n"}, "FIRST"};
    std::vector<uint8_t> written, again, direct;
    std::string error;
    ASSERT_TRUE(kit::write_program(template_exe(), first, written, error)) << error;
    ASSERT_TRUE(kit::write_program(written, vorlanmere(), again, error)) << error;
    ASSERT_TRUE(kit::write_program(template_exe(), vorlanmere(), direct, error)) << error;
    // direct never held the first board, so equal files prove that nothing of it stayed in again.
    EXPECT_EQ(again, direct);
}

// What the reader gives back is the board written, so a program's board
// goes into another template (the test build) unchanged.
TEST(exe_writer, a_programs_board_reads_back_as_written) {
    const picture_data data;
    const std::string banner(kit::longest_banner, 'x');
    const std::string line = std::string(80, 'A') + "\n\n\r";
    // The first board is a real one; the second goes to the limits of the banner and the name, and
    // has an empty third notice line, which must come back empty.
    for (const kit::board_content& board :
         {vorlanmere(), kit::board_content{data.pixels, data.palette, banner, {line, "b\n", ""}, "ABCDEFGH"}}) {
        SCOPED_TRACE(board.program);
        std::vector<uint8_t> exe, again;
        std::string error;
        ASSERT_TRUE(kit::write_program(template_exe(), board, exe, error)) << error;
        kit::board_content read;
        ASSERT_TRUE(kit::read_program(exe, read, error)) << error;
        // ranges::equal also compares the lengths, so a picture cut short would not pass.
        EXPECT_TRUE(std::ranges::equal(read.picture, board.picture));
        EXPECT_TRUE(std::ranges::equal(read.palette, board.palette));
        EXPECT_EQ(read.banner, board.banner);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(read.notice[i], board.notice[i]) << i;
        EXPECT_EQ(read.program, board.program);
        // What was read goes through the writer once more, which also catches a difference that
        // the comparisons above do not look at.
        ASSERT_TRUE(kit::write_program(template_exe(), read, again, error)) << error;
        EXPECT_EQ(again, exe);
    }
}

TEST(exe_writer, reads_no_board_from_what_holds_none) {
    std::vector<uint8_t> program;
    std::string error;
    ASSERT_TRUE(kit::write_program(template_exe(), vorlanmere(), program, error)) << error;
    const std::size_t block = block_start(program);
    // Each case changes its own copy of a good program, so the one change is what gets it refused.
    const auto changed = [&](auto change) {
        std::vector<uint8_t> bytes = program;
        change(bytes);
        return bytes;
    };
    // Lowest byte first, the reverse of long_at: 65000, or 0xFDE8, is stored as E8 FD 00 00.
    const auto set_long = [](std::vector<uint8_t>& b, std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> 8 * i);
    };
    // The length field of entry 6, the banner: 8 * 6 + 4 is 52 bytes into the table.
    const std::size_t banner_length = block + BOARD_BLOCK_ITEMS_FIELD + 8 * 6 + 4;
    // 65000 is below the longest banner of 65 535, so that case fails only because this program's
    // block ends sooner. A picture of 100 bytes does fit its slot and is refused for its number of
    // pixels instead.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"the template", template_exe(), "block is empty"},
        {"header the whole file", {'M', 'Z', 32, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "leaves no program"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "no MZ header"},
        {"no magic", changed([&](auto& b) { b[block] ^= 1; }), "no board block"},
        {"a banner past the block", changed([&](auto& b) { set_long(b, banner_length, 65000); }), "longer than its slot"},
        {"a name past its slot", changed([&](auto& b) { set_long(b, block + BOARD_BLOCK_ITEMS_FIELD + 4, 17); }),
         "longer than its slot"},
        {"a short picture", changed([&](auto& b) { set_long(b, block + BOARD_BLOCK_ITEMS_FIELD + 8 * 5 + 4, 100); }),
         "pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::board_content read;
        EXPECT_FALSE(kit::read_program(c.bytes, read, error));
        // The reason is only a part of the message, enough to show that the intended check refused
        // the bytes and not an earlier one.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(exe_writer, refuses_what_is_not_the_template) {
    const auto changed = [](auto change) {
        std::vector<uint8_t> bytes = template_exe();
        change(bytes);
        return bytes;
    };
    const std::size_t block = block_start(template_exe());
    // Cutting or adding 16 bytes keeps whole paragraphs, so only the header's size fields can
    // tell. The block cases change one byte each: in the magic, right behind its 8 bytes, in the
    // size field, and in the picture's offset. They share one reason because a block that differs
    // in any of these is not recognised at all.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "no MZ header"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "no MZ header"},
        {"cut short", changed([](auto& b) { b.resize(b.size() - 16); }), "do not match the file"},
        {"longer than it says", changed([](auto& b) { b.resize(b.size() + 16); }), "do not match the file"},
        {"relocations", changed([](auto& b) { b[6] = 1; }), "relocations"},
        // A header of 2 paragraphs in a file of 32 bytes: all header.
        {"header the whole file", {'M', 'Z', 32, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "takes the whole file, 32 bytes, and leaves no program"},
        {"no magic", changed([&](auto& b) { b[block] ^= 1; }), "no board block"},
        {"another version", changed([&](auto& b) { b[block + 8] = 2; }), "no board block"},
        {"block not last", changed([&](auto& b) { b[block + BOARD_BLOCK_SIZE_FIELD] += 16; }), "no board block"},
        {"another layout", changed([&](auto& b) { b[block + BOARD_BLOCK_ITEMS_FIELD + 8 * 5] += 16; }),
         "no board block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand, so that a writer that clears or half fills its output before refusing
        // is caught.
        std::vector<uint8_t> exe = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(kit::write_program(c.bytes, vorlanmere(), exe, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(exe, (std::vector<uint8_t>{1, 2, 3})) << "the output was changed";
    }
}

// A file far larger than any program is refused before it is read whole,
// with its size in the reason; one of the template's size is read.
TEST(exe_writer, reads_a_template_of_a_programs_size_only) {
    const std::string path = std::string(TEST_WORK_DIR) + "/exe_writer_oversized.exe";
    std::vector<uint8_t> bytes;
    std::string error;
    // The limit is inclusive: 1 048 576 bytes are read and one more is refused.
    for (const auto& [size, fits] : {std::pair{(1u << 20) + 1, false}, std::pair{1u << 20, true}}) {
        SCOPED_TRACE(size);
        {
            // The inner braces close the stream, and so flush the file, before it is read. Past
            // the two letters there are only zeros, so the size that fits is accepted here without
            // a valid header; write_program checks that.
            std::ofstream out(path, std::ios::binary);
            out << 'M' << 'Z' << std::string(size - 2, '\0');
        }
        error.clear();
        EXPECT_EQ(kit::read_template(path, bytes, error), fits) << error;
        if (fits) {
            EXPECT_EQ(bytes.size(), size);
        } else {
            EXPECT_NE(error.find(path + ": more than 1 MB, far larger than any of the advert's MS-DOS programs"),
                      std::string::npos)
                << error;
        }
    }
    std::remove(path.c_str());
}

TEST(exe_writer, refuses_a_board_that_does_not_fit_the_block) {
    const picture_data data;
    // Each bad value is the nearest one past its limit: 63 999 pixels for 64 000, level 64 for 63,
    // and below a banner of 65 536 bytes and a name of nine characters.
    std::vector<uint8_t> small_picture(63999), bright = data.palette;
    bright[100] = 64;
    const std::string too_long(kit::longest_banner + 1, 'x'), wide_line(84, 'w');
    const kit::board_content good{data.pixels, data.palette, "banner", {"a\n\r", "b\n\n\r", "c\n"}, "NAME"};
    // Changes one field of a copy of the good board, so the refusal can come from that field
    // alone.
    const auto with = [&](auto change) {
        kit::board_content b = good;
        change(b);
        return b;
    };
    // The banner with a 0 in it is given with its length, 4, because a plain literal would end at
    // the 0 and pass as "ab". notice[1] is the second line, as the expected reason says.
    const struct {
        const char* name;
        kit::board_content board;
        const char* reason;
    } cases[] = {
        {"picture size", with([&](auto& b) { b.picture = small_picture; }), "pixels"},
        {"palette level", with([&](auto& b) { b.palette = bright; }), "DAC levels"},
        {"empty banner", with([](auto& b) { b.banner = ""; }), "banner is empty"},
        {"banner too long", with([&](auto& b) { b.banner = too_long; }), "at most 65535"},
        {"0 in the banner", with([](auto& b) { b.banner = std::string_view("ab\0c", 4); }), "none of them 0"},
        {"notice too wide", with([&](auto& b) { b.notice[1] = wide_line; }), "second line"},
        {"no name", with([](auto& b) { b.program = ""; }), "no name"},
        {"name too long", with([](auto& b) { b.program = "NINECHARS"; }), "at most 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> exe;
        std::string error;
        EXPECT_FALSE(kit::write_program(template_exe(), c.board, exe, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(exe.empty());
    }
}

}  // namespace
