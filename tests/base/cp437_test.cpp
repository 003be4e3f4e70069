// The code page 437 table against glibc's own converter, and the control
// range's pictures as they appear on the PC screen.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "base/cp437.h"

namespace {

std::string utf8_of(uint8_t b) {
    char out[4];
    // The encoder returns the length and the string is built from exactly that many bytes, so no
    // terminator is needed. Four bytes hold the longest UTF-8 sequence.
    return std::string(out, base::encode_utf8(base::cp437_to_unicode(b), out));
}

std::string iconv_cp437(uint8_t b) {
    iconv_t cd = iconv_open("UTF-8", "CP437");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(b)};
    char out[8];
    char* in_p = in;
    char* out_p = out;
    size_t in_left = 1, out_left = sizeof out;
    const size_t r = iconv(cd, &in_p, &in_left, &out_p, &out_left);
    iconv_close(cd);
    EXPECT_NE(r, static_cast<size_t>(-1)) << int(b);
    // iconv moves out_p past what it wrote, so the two pointers bound the converted character.
    return std::string(out, out_p);
}

TEST(cp437, bytes_32_to_255_agree_with_glibc_iconv) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int b = 32; b < 256; ++b) {
        if (b == 127) continue;   // iconv keeps DEL a control code; the PC shows a house
        EXPECT_EQ(utf8_of(static_cast<uint8_t>(b)), iconv_cp437(static_cast<uint8_t>(b))) << "byte " << b;
    }
}

TEST(cp437, the_control_range_shows_its_pictures) {
    const std::string pictures = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
    std::string ours;
    // Byte 0 has no picture in the list, so the 31 pictures stand for bytes 1 to 31 in order, and
    // a missing or swapped one makes the strings differ.
    for (int b = 1; b < 32; ++b) ours += utf8_of(static_cast<uint8_t>(b));
    EXPECT_EQ(ours, pictures);
    EXPECT_EQ(utf8_of(127), "⌂");
}

TEST(cp437, the_notice_characters) {
    EXPECT_EQ(utf8_of(179), "│");
    EXPECT_EQ(utf8_of(219), "█");
    EXPECT_EQ(utf8_of(221), "▌");
    EXPECT_EQ(utf8_of(222), "▐");
}

// The cases sit on both sides of each change of length: 0x7F is the last single byte and 0x80 the
// first pair. For 0x80 the upper bits, 2, go into C0h to give C2h, and the six zero bits below
// give 80h.
TEST(utf8, encodes_each_length_at_its_boundaries) {
    const struct {
        char32_t c;
        const char* utf8;
    } cases[] = {{0x41, "A"},           {0x7F, "\x7F"},         {0x80, "\xC2\x80"},       {0x7FF, "\xDF\xBF"},
                 {0x800, "\xE0\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"},
                 {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
    for (const auto& c : cases) {
        char out[4];
        EXPECT_EQ(std::string(out, base::encode_utf8(c.c, out)), c.utf8) << std::hex << static_cast<uint32_t>(c.c);
    }
}

}  // namespace
