// A board's MS-DOS program, written without a compiler: the program built
// once as a template (its board block empty, board_block.h) with the
// board's block written in place of the template's, and the MZ header's
// size and allocation fields written anew. The kit's `build` and the
// project's own build both write a board's program this way, so they give
// the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// What the block holds, as the advert uses it.
struct board_content {
    std::span<const uint8_t> picture;        // 64 000 colour indexes, top row first
    std::span<const uint8_t> palette;        // 768 DAC levels (red, green, blue), 0 to 63
    std::string_view banner;                 // code page 437, separators included, no 0
    std::array<std::string_view, 3> notice;  // code page 437, each with its line ends
    std::string_view program;                // the program's name without .EXE
};

// The longest banner: the banner's 16-bit index must reach its terminator.
inline constexpr std::size_t longest_banner = 65535;
// Where DOS places programs ends at 640 KB; the program's load image, its
// program segment prefix and what it allocates past the image stay below
// this, leaving room for DOS and its drivers.
inline constexpr std::size_t largest_load = 0x90000;

// Reads the template at `path` (at most 1 MB, far more than it is);
// false, with "path: reason" in `error`.
bool read_template(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Writes `exe` from `template_exe` and `board`; false, with the reason in
// `error` (and `exe` left as it was), when the template is not one or the
// board does not fit the block.
bool write_program(std::span<const uint8_t> template_exe, const board_content& board, std::vector<uint8_t>& exe,
                   std::string& error);

// The board a program written so holds, as views into `exe`: what
// write_program would write into another template (the test build) to
// give the same board. False, with the reason in `error`, when `exe` has
// no block or its block holds no board that fits (the template's has no
// banner).
bool read_program(std::span<const uint8_t> exe, board_content& board, std::string& error);

}  // namespace kit
