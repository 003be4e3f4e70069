// A board's drop file for its doors, DOOR32.SYS.
//
// A board that starts a door (a program that a caller runs through the
// board) writes what the door needs to know in a drop file of plain text
// lines, of which DOOR32.SYS is the one of today's boards:
//   1  comm type: 0 local, 1 serial, 2 telnet
//   2  comm or socket handle
//   3  line speed in bits per second (0 for a local caller)
//   4  the board's software and version
//   5  the caller's record number
//   6  the caller's real name
//   7  the caller's handle
//   8  security level
//   9  minutes left
//   10 emulation: 0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 Max Graphics
//   11 node number
// Lines 1, 2, 3, 9 and 10 matter here; a file that ends early leaves the
// others unsaid. The file is the board's, so it is checked like any
// input: read whole up to a small limit, numbers in their ranges,
// anything else an error that names the line. DOS boards and their
// editors write it in several ways, all taken: a UTF-8 byte order mark
// first, lines ending in CR LF, LF, LF CR or a lone CR. A file in UTF-16
// is refused as such, not as a line that is no number. A line speed of
// 1 to 299 is no line of today (at 1 bps a node would be held for hours):
// refused, as --bps refuses it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace terminal {

struct door_facts {
    int comm_type = 0;
    int handle = -1;
    uint32_t line_speed = 0;         // 0: local, no limit
    std::optional<int> emulation;    // line 10, when given
    std::optional<int> minutes_left; // line 9, when given
};

// The slowest line taken, in bits per second (0 is a local caller).
inline constexpr uint32_t slowest_line = 300;
// The most minutes line 9 may say: a day.
inline constexpr int most_minutes = 24 * 60;

// Reads the drop file at `path`; false with the reason in `error`.
bool read_door_file(const std::string& path, door_facts& facts, std::string& error);
// The same for the file's text.
bool parse_door_file(const std::string& text, door_facts& facts, std::string& error);

}  // namespace terminal
