/*
 * Replays the three closing lines into a grid of rows, then renders that grid either as CR LF
 * lines or as output placed with cursor escapes. Both renderings share the same row builder and
 * byte translation, so they differ only in how rows are placed. Rows stay in code page 437 until
 * the last step, which keeps one byte to a column whatever the output encoding.
 */
#include "programs/terminal/notice_text.h"

#include <array>
#include <cstdint>
#include <vector>

#include "advert/closing_screen.h"
#include "base/cp437.h"

namespace terminal {

namespace {

// The notice's rows as the console leaves them; `last_row` the row of the cursor.
std::vector<std::string> notice_rows(int& last_row) {
    std::vector<std::string> rows(1);
    // The position carries over from one string to the next, and a line feed alone keeps the
    // column: "ab\ncd" puts "cd" at column 2 of the next row.
    size_t row = 0, column = 0;
    for (const char* line : {closing_line_1, closing_line_2, closing_line_3}) {
        for (const char* p = line; *p; ++p) {
            const auto b = static_cast<uint8_t>(*p);
            if (b == '\n') {
                ++row;
                if (rows.size() <= row) rows.resize(row + 1);
            } else if (b == '\r') {
                column = 0;
            } else if (column < 80) {
                // Bytes from column 80 on are dropped, not wrapped; a write past the row's end
                // fills the gap with blanks.
                std::string& r = rows[row];
                if (r.size() <= column) r.resize(column + 1, ' ');
                r[column++] = static_cast<char>(b);
            }
        }
    }
    // Taken before the blank rows at the end are removed, so the cursor's row still counts them.
    last_row = static_cast<int>(row);
    while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos) rows.pop_back();
    return rows;
}

char ascii_for(uint8_t b) {
    switch (b) {
    case 0xB3: case 0xBA: return '|';
    case 0xC4: case 0xCD: return '-';
    case 0xB0: case 0xB1: case 0xB2: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: return '#';
    // The cases above are picked out first, so this range covers the corners and junctions left
    // over: 0xC9 gives '+', 0xE1 gives '?'.
    default: return b >= 0xB4 && b <= 0xDA ? '+' : '?';
    }
}

void put(uint8_t b, notice_characters c, std::string& out) {
    if (b >= ' ' && b < 0x7F) {
        out += static_cast<char>(b);
    } else if (c == notice_characters::cp437) {
        out += static_cast<char>(b);
    } else if (c == notice_characters::ascii) {
        out += ascii_for(b);
    } else {
        std::array<char, 4> bytes{};
        out.append(bytes.data(), base::encode_utf8(base::cp437_to_unicode(b), bytes.data()));
    }
}

std::string row_text(const std::string& row, notice_characters c) {
    std::string out;
    const size_t end = row.find_last_not_of(' ');
    if (end == std::string::npos) return out;
    for (size_t i = 0; i <= end; ++i) put(static_cast<uint8_t>(row[i]), c, out);
    return out;
}

}  // namespace

std::string notice_as_text(notice_characters c) {
    int last = 0;
    std::string out;
    for (const std::string& row : notice_rows(last)) out += row_text(row, c) + "\r\n";
    return out;
}

std::string notice_on_screen(notice_characters c) {
    int last = 0;
    const std::vector<std::string> rows = notice_rows(last);
    std::string out = "\x1b[0m\x1b[H\x1b[2J";
    for (size_t r = 0; r < rows.size(); ++r)
        if (const std::string text = row_text(rows[r], c); !text.empty())
            out += "\x1b[" + std::to_string(r + 1) + ";1H" + text;
    // `last` counts from 0 and the escape's rows from 1, so 5 gives row 7.
    out += "\x1b[" + std::to_string(last + 2) + ";1H";
    return out;
}

}  // namespace terminal
