#include "programs/terminal/banner_text.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "pc/machine.h"
#include "pc/rom_font.h"
#include "pc/scan_out.h"

namespace terminal {

namespace {

constexpr int width = pc::graphics_width;
constexpr size_t kept = 512;

// The font's glyphs by their 64 pixels (row 0 in the top byte); the
// first code of a look, a printable one before a control.
const std::unordered_map<uint64_t, char>& glyphs() {
    static const std::unordered_map<uint64_t, char> table = [] {
        std::unordered_map<uint64_t, char> t;
        const auto& font = pc::rom_font_8x8_table();
        for (int pass = 0; pass < 2; ++pass)
            for (int code = pass ? 1 : 32; code < (pass ? 32 : 128); ++code) {
                uint64_t look = 0;
                for (int r = 0; r < 8; ++r) look = look << 8 | font[static_cast<size_t>(8 * code + r)];
                t.emplace(look, static_cast<char>(code));
            }
        t[0] = ' ';
        return t;
    }();
    return table;
}

// The band's text pixels, a column each: bit r for glyph row r.
std::array<uint8_t, width> text_columns(const pc::machine& pc) {
    std::array<uint8_t, width> columns{};
    const uint8_t* memory = pc.graphics_memory().data();
    for (int r = 0; r < band_rows; ++r) {
        const uint8_t* row = memory + (band_first_row + r) * width;
        for (int x = 0; x < width; ++x)
            if (row[x] == banner_entry(r)) columns[static_cast<size_t>(x)] |= static_cast<uint8_t>(1 << r);
    }
    return columns;
}

// The whole glyphs at phase `phase` (their left columns phase, phase + 8,
// ...), left to right; false when one is no glyph of the font.
bool read_at(const std::array<uint8_t, width>& columns, int phase, std::string& out, int& letters) {
    out.clear();
    letters = 0;
    const auto& table = glyphs();
    for (int left = phase; left + 8 <= width; left += 8) {
        uint64_t look = 0;
        for (int r = 0; r < band_rows; ++r) {
            uint8_t bits = 0;
            for (int c = 0; c < 8; ++c)
                if (columns[static_cast<size_t>(left + c)] >> r & 1) bits |= static_cast<uint8_t>(0x80 >> c);
            look = look << 8 | bits;
        }
        const auto found = table.find(look);
        if (found == table.end()) return false;
        out += found->second;
        letters += look != 0;
    }
    return true;
}

}  // namespace

bool band_too_small(const cells::picture_place& place) {
    return place.width < pc::graphics_width || place.height < pc::graphics_height;
}

int band_row(const cells::picture_place& place) {
    // The cell row over the band's middle.
    const int middle = band_first_row + band_rows / 2 - 1;
    return (place.top + middle * place.height / pc::graphics_height) / 2;
}

void banner_reader::read(const pc::machine& pc) {
    const auto columns = text_columns(pc);
    std::string seen, candidate;
    int most = 0;
    for (int phase = 0; phase < 8; ++phase) {
        int letters = 0;
        if (read_at(columns, phase, candidate, letters) && letters > most) {
            most = letters;
            seen = candidate;
        }
    }
    if (most == 0) return;
    // Joined where the text read before ends as this begins.
    size_t overlap = std::min(text_.size(), seen.size());
    while (overlap > 0 && text_.compare(text_.size() - overlap, overlap, seen, 0, overlap) != 0) --overlap;
    text_.append(seen, overlap, std::string::npos);
    if (text_.size() > kept) text_.erase(0, text_.size() - kept);
}

void banner_cells(const pc::machine& pc, const banner_reader& reader, const cells::picture_place& place,
                  cells::colour_depth depth, cells::grid& out) {
    const std::string& text = reader.text();
    if (text.find_first_not_of(' ') == std::string::npos) return;
    const int row = band_row(place);
    if (row < 0 || row >= out.rows) return;
    const std::array<pc::rgb32, 256> dac = pc::dac_to_rgb(pc);
    const uint8_t mask = pc.dac().pel_mask();
    // The banner's yellow: its rows' colours, averaged; the band's colour:
    // the mean of its pixels that are no letter's.
    uint32_t sum[3] = {}, under[3] = {}, count = 0;
    for (int r = 0; r < band_rows; ++r) {
        const pc::rgb32 c = dac[static_cast<size_t>(banner_entry(r) & mask)];
        for (int k = 0; k < 3; ++k) sum[k] += c >> (16 - 8 * k) & 0xFF;
        const uint8_t* line = pc.graphics_memory().data() + (band_first_row + r) * width;
        for (int x = 0; x < width; ++x) {
            if (line[x] == banner_entry(r)) continue;
            const pc::rgb32 p = dac[line[x] & mask];
            for (int k = 0; k < 3; ++k) under[k] += p >> (16 - 8 * k) & 0xFF;
            ++count;
        }
    }
    const auto mean = [](const uint32_t* s, uint32_t n) {
        if (n == 0) return pc::rgb32{0};
        return static_cast<pc::rgb32>((s[0] + n / 2) / n << 16 | (s[1] + n / 2) / n << 8 | (s[2] + n / 2) / n);
    };
    const uint32_t foreground = cells::quantize(mean(sum, band_rows), depth);
    const uint32_t background = cells::quantize(mean(under, count), depth, true);
    const int first = std::max(0, place.left), last = std::min(out.columns, place.left + place.width);
    for (int column = first; column < last; ++column) {
        const int from_end = last - column;   // 1 for the newest letter
        char ch = static_cast<int>(text.size()) >= from_end ? text[text.size() - static_cast<size_t>(from_end)] : ' ';
        // Controls are no glyphs on a classic terminal: the separator's
        // arrow (29) is drawn as a line there, as close as it has.
        if (depth == cells::colour_depth::pc_16_8 && static_cast<uint8_t>(ch) < 32) ch = static_cast<char>(0xC4);
        out.at(column, row) = {static_cast<uint8_t>(ch), false, foreground, background};
    }
}

}  // namespace terminal
