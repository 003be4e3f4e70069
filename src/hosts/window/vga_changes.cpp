/*
 * Finds the rows of graphics memory that differ from a kept copy, updating the copy on the way.
 * False means the rows cannot be told; true with no rows means nothing changed.
 */
#include "hosts/window/vga_changes.h"

#include <algorithm>
#include <cstring>

#include "pc/scan_out.h"

namespace window {

bool vga_changes::changed_rows(const pc::machine& pc, std::vector<row_range>& rows) {
    rows.clear();
    if (pc.mode() != 0x13) {
        // Makes the next call in mode 0x13 take a whole new copy.
        known_ = false;
        return false;
    }
    const uint8_t* memory = pc.graphics_memory().data();
    const auto& colours = pc.dac().entries();
    const bool same_colours = known_ && colours == colours_ && pc.dac().pel_mask() == pel_mask_;
    colours_ = colours;
    pel_mask_ = pc.dac().pel_mask();
    if (!same_colours) {
        std::memcpy(memory_.data(), memory, memory_.size());
        known_ = true;
        return false;
    }
    constexpr size_t w = pc::graphics_width;
    for (int r = 0; r < pc::graphics_height; ++r) {
        const size_t at = static_cast<size_t>(r) * w;
        if (std::memcmp(memory + at, &memory_[at], w) == 0) continue;
        std::memcpy(&memory_[at], memory + at, w);
        // Adjoining rows share a band whose last is one past its end: rows 3 and 4 give {3, 5}.
        if (!rows.empty() && rows.back().last == r)
            rows.back().last = r + 1;
        else
            rows.push_back({r, r + 1});
    }
    return true;
}

}  // namespace window
