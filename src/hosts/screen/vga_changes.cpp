/*
 * Tells which mode 13h rows changed by comparing the machine with a private copy of its frame
 * buffer, palette and PEL mask. written() marks rows between calls, and changed_rows() uses up
 * those marks, tests each row by its bytes and then by its colours, and leaves the copy matching
 * the machine for the next call.
 */
#include "hosts/screen/vga_changes.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "pc/scan_out.h"

namespace screen {

namespace {

// Which bytes of the frame buffer show a colour that changed: a byte
// selects the entry it names ANDed with the PEL mask.
byte_set bytes_of_changed_colours(const std::array<pc::dac_entry, 256>& before,
                                  const std::array<pc::dac_entry, 256>& now, uint8_t mask) {
    // Several bytes can select one entry: with mask 0x0F, a change to entry 5 marks 0x05, 0x15 and
    // so on up to 0xF5. Byte 0x45 (69) is bit 5 of word 1.
    byte_set changed{};
    for (int b = 0; b < 256; ++b)
        if (before[b & mask] != now[b & mask]) changed[b / 64] |= uint64_t{1} << (b % 64);
    return changed;
}

byte_set bytes_in(const uint8_t* row) {
    byte_set in{};
    for (size_t x = 0; x < pc::graphics_width; ++x) in[row[x] / 64] |= uint64_t{1} << (row[x] % 64);
    return in;
}

bool any_of_both(const byte_set& a, const byte_set& b) {
    return ((a[0] & b[0]) | (a[1] & b[1]) | (a[2] & b[2]) | (a[3] & b[3])) != 0;
}

}  // namespace

bool vga_changes::changed_rows(const pc::machine& pc, std::vector<row_range>& rows) {
    rows.clear();
    // The rows written before this call, if writes are told: the memory
    // is taken whole below whenever it cannot be compared.
    const std::array<bool, 200> written = std::exchange(written_, {});
    if (pc.mode() != 0x13) {
        // Forgetting the copy makes the first call back in mode 13h take everything afresh and
        // answer false once more.
        known_ = false;
        return false;
    }
    const uint8_t* memory = pc.graphics_memory().data();
    const auto& colours = pc.dac().entries();
    const uint8_t mask = pc.dac().pel_mask();
    const bool comparable = known_ && mask == pel_mask_;
    const byte_set changed_bytes = comparable ? bytes_of_changed_colours(colours_, colours, mask) : byte_set{};
    const bool colours_changed = changed_bytes != byte_set{};
    colours_ = colours;
    pel_mask_ = mask;
    constexpr size_t w = pc::graphics_width;
    if (!comparable) {
        std::memcpy(memory_.data(), memory, memory_.size());
        for (size_t r = 0; r < row_bytes_.size(); ++r) row_bytes_[r] = bytes_in(&memory_[r * w]);
        known_ = true;
        return false;
    }
    for (int r = 0; r < pc::graphics_height; ++r) {
        const size_t at = static_cast<size_t>(r) * w;
        const bool may_differ = !told_ || written[static_cast<size_t>(r)];
        // A row that was written with the same bytes fails this test and still goes through the
        // colour test below, as does a row nobody wrote.
        if (may_differ && std::memcmp(memory + at, &memory_[at], w) != 0) {
            std::memcpy(&memory_[at], memory + at, w);
            row_bytes_[static_cast<size_t>(r)] = bytes_in(memory + at);
        } else if (!colours_changed || !any_of_both(row_bytes_[static_cast<size_t>(r)], changed_bytes)) {
            continue;
        }
        // Extends the last band when this row follows it directly: rows 3, 4 and 7 become {3, 5}
        // and {7, 8}.
        if (!rows.empty() && rows.back().last == r)
            rows.back().last = r + 1;
        else
            rows.push_back({r, r + 1});
    }
    return true;
}

void vga_changes::written(uint32_t offset, uint32_t count) {
    told_ = true;
    if (count == 0 || offset >= 64000) return;
    // The last byte touched, kept inside the buffer: offset 310 with count 20 ends at byte 329, so
    // rows 0 and 1 are marked.
    const uint32_t last = std::min<uint32_t>(offset + count, 64000) - 1;
    for (uint32_t r = offset / pc::graphics_width; r <= last / pc::graphics_width; ++r) written_[r] = true;
}

}  // namespace screen
