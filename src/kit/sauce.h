// The SAUCE record a BBS screen (.ANS) ends with, which BBS software and
// ANSI viewers read to know the screen's width, height, font and who
// made it: the end-of-file byte 1Ah, then 128 bytes ("SAUCE00", the
// names space-padded in code page 437, the date, the size of the screen's
// bytes before it, the kind of file and how it is drawn).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

struct sauce_fields {
    std::string title;    // UTF-8: in code page 437, cut to 35 characters
    std::string author;   // UTF-8, cut to 20
    std::string group;    // UTF-8, cut to 20
    std::string date;     // CCYYMMDD
    int columns = 80;
    int rows = 25;
    // How the screen is drawn: the font's letters 9 pixels apart as the
    // VGA's text mode sets them (else 8), and its 720 x 400 stretched
    // to a 4:3 screen (else square pixels).
    bool nine_pixel_letters = true;
    bool stretched = true;
};

// The font every screen names: the VGA's own 8 x 16 character set.
inline constexpr char sauce_font[] = "IBM VGA";

// `screen` (the ANSI bytes) followed by the end-of-file byte and its
// record. Blink stays blink: no iCE colours.
std::string with_sauce(std::string_view screen, const sauce_fields& fields);

// `text` as code page 437 bytes, '?' for a character it has no glyph of,
// cut to `size` characters and padded with spaces to it.
std::string sauce_text(std::string_view text, std::size_t size);

}  // namespace kit
